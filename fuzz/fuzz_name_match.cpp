// The name matchers: WildcardMatch agrees with a plain reference matcher
// (* any run, ? any one character, letters without regard to ASCII case);
// "*" takes every name and every name matches itself; SameName is symmetric
// and equal to comparing the lower-cased names.
#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <vector>

#include "platform/FileHelpers.h"

using namespace kb;

namespace {

// Table matcher: reach[j] is true when the pattern read so far matches the
// first j characters of the name.
bool ReferenceMatch(const std::string& pattern, const std::string& name)
{
    const std::string p = LowerCase(pattern), n = LowerCase(name);
    std::vector<bool> reach(n.size() + 1, false);
    reach[0] = true;
    for (const char c : p) {
        std::vector<bool> next(n.size() + 1, false);
        if (c == '*') {
            bool any = false;
            for (std::size_t j = 0; j <= n.size(); ++j) {
                any = any || reach[j];
                next[j] = any;
            }
        } else {
            for (std::size_t j = 0; j < n.size(); ++j)
                next[j + 1] = reach[j] && (c == '?' || c == n[j]);
        }
        reach.swap(next);
    }
    return reach[n.size()];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string pattern = in.ConsumeRandomLengthString(96);
    const std::string name = in.ConsumeRandomLengthString(160);

    const bool match = WildcardMatch(pattern, name);
    KB_FUZZ_CHECK(match == ReferenceMatch(pattern, name));
    KB_FUZZ_CHECK(WildcardMatch("*", name));
    KB_FUZZ_CHECK(WildcardMatch(name, name));
    KB_FUZZ_CHECK(WildcardMatch(LowerCase(pattern), name) == match);
    KB_FUZZ_CHECK(WildcardMatch(pattern, LowerCase(name)) == match);
    if (pattern.find_first_of("*?") == std::string::npos)
        KB_FUZZ_CHECK(match == SameName(pattern, name));

    const bool same = SameName(pattern, name);
    KB_FUZZ_CHECK(same == SameName(name, pattern));
    KB_FUZZ_CHECK(same == (LowerCase(pattern) == LowerCase(name)));
    KB_FUZZ_CHECK(SameName(name, name));
    if (same)
        KB_FUZZ_CHECK(match);

    const std::string lower = LowerCase(name);
    KB_FUZZ_CHECK(lower.size() == name.size() && LowerCase(lower) == lower);
    return 0;
}
