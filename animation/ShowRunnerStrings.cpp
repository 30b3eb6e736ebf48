// The texts of the running show.

#include "platform/base/Resource.h"

namespace show_runner_strings {
const StringTableEntry kShowRunnerStrings[] = {
    {1640, u"放映结束，单击鼠标退出！"},
};
} // namespace show_runner_strings

LUMORA_REGISTER_STRINGS(show_runner_strings::kShowRunnerStrings);
