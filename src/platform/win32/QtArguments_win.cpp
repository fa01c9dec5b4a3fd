#include "platform/qt/QtArguments.h"

#include <QCoreApplication>
#include <QStringList>

namespace kb::qt {

std::string CommandLineArgument(int, char**)
{
    std::string argument;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (i > 1)
            argument += ' ';
        argument += arguments[i].toStdString();
    }
    return argument;
}

} // namespace kb::qt
