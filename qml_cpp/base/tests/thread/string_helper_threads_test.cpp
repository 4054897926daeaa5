// The name tables are read from worker threads (the report) while a language
// change has them built again.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/speaker.h"
#include "core/speaker_combination.h"
#include "qml_cpp/base/string_helper.h"

namespace {

using namespace zov3_qml_cpp::string_helper;

// Three threads keep looking up a speaker name, a combination name and a translated text while the
// main thread calls language_changed() 500 times. A lookup that meets an empty or half-built table
// would return another text and raise `wrong`, which must end at zero.
TEST(StringHelperThreads, ReadersSeeWholeTablesWhileTheLanguageChanges) {
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                if (speaker_text(*zov::basic_speaker::back_right()) != QLatin1String("Back Right") ||
                    speaker_combination_text(*zov::basic_speaker::back_right()->combination()) !=
                        QLatin1String("Backs") ||
                    translate("Height 2 (amp sel)") != QLatin1String("Height 2"))
                    ++wrong;
            }
        });
    for (int i = 0; i < 500; ++i)
        language_changed();
    // The readers loop until this is set, so it comes before the joins.
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
