/*
 * Reads the rules file named by ZOV_UDEV_RULES_FILE and checks its usb and hidraw lines for the
 * vendor id.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace {

std::string rules_text() {
    // A file that cannot be opened yields an empty text, so both searches below fail.
    std::ifstream in(ZOV_UDEV_RULES_FILE);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(UdevRules, GrantTheSeatUserTheMakersDevicesOnly) {
    const std::string text = rules_text();
    // With vendor id 0xFFFF both rules must be present but commented out.
    const std::string prefix = ZOV_DEVICE_VID == 0xFFFF ? "# " : "";
    const std::string vid = fmt::format("{:04x}", ZOV_DEVICE_VID);
    EXPECT_NE(text.find(prefix + "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"" + vid +
                        "\", MODE=\"0660\", TAG+=\"uaccess\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(prefix + "SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"" + vid +
                        "\", MODE=\"0660\", TAG+=\"uaccess\"\n"),
              std::string::npos)
        << text;
    // Matches anywhere in the text, comments included.
    EXPECT_EQ(text.find("0666"), std::string::npos);
    EXPECT_EQ(text.find('@'), std::string::npos); // every placeholder was filled
}

} // namespace
