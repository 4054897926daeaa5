/*
 * Builds a table of keys and reply texts and hands it to a new scripted_device: nine identity and
 * state keys, then 14 unit commands under three prefixes.
 */
#include "tests/support/device/speaker_pair_device.h"

namespace zov::testing {

std::shared_ptr<scripted_device> make_speaker_pair_device(const speaker_pair_setup& setup) {
    nlohmann::json keys = {{"__model_name", "TRN12"},
                           {"BTPAIR", setup.paired},
                           {"CHAN", setup.role},
                           {"IDF", setup.name},
                           {"IDS", setup.version},
                           {"ZOVVAL", setup.zov_valid},
                           {"BTRST", ""},
                           {"SPC", ""},
                           {"IDN", ""}};
    // Commands every unit takes, the connected one without a prefix.
    for (const char* prefix : {"", "l", "r"})
        for (const char* unit : {"CTRL", "Z1POW", "ZOVMEN", "ZOVPRC", "ZOVCLS", "ZOVCRP", "TSS", "PRGS1",
                                 "PRGB1", "PRGF1", "PRGR0", "PRGS0", "PRGB0", "PRGF0"})
            keys[std::string(prefix) + unit] = "0";
    // The loop adds 42 entries, for example "CTRL", "lCTRL" and "rCTRL". The table is built afresh
    // on each call, so two devices from equal setups share no stored values.
    return std::make_shared<scripted_device>(std::move(keys));
}

} // namespace zov::testing
