// Long work shown in a progress dialog that appears only when the work runs
// longer than half a second; the program's windows keep painting meanwhile.
#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include "platform/Services.h"

namespace kb::qt {

class QtProgress final : public ProgressService {
public:
    explicit QtProgress(QWidget* parent = nullptr)
        : parent_(parent)
    {
    }
    ~QtProgress() override;
    void Begin(const std::string& text, int total) override;
    bool Step(int done) override;
    void End() override;

private:
    QPointer<QWidget> parent_;
    QProgressDialog* dialog_ = nullptr;
};

} // namespace kb::qt
