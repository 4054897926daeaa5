#include "pals/common/usb_model_catalogue.h"

#include <stdexcept>

#include "core/named_logger.h"

namespace zov::mini_pals::discovery_and_connection {

ZOV_DEFINE_LOGGER(log, "USB_DEVICES");

namespace {

constexpr uint16_t vid = ZOV_DEVICE_VID;

// Product ids are ours; rows of one product id differ by device release.
std::vector<usb_model_entry> shipped_rows() {
    return {
        {vid, 0x3001, "HUX pa", "HUX PA", no_release_filter, false},
        {vid, 0x3002, "HUX pb", "HUX PB", no_release_filter, false},
        {vid, 0x3003, "HUX pc", "HUX PC", no_release_filter, false},
        {vid, 0x3004, "HUX pd", "HUX PD", no_release_filter, false},
        {vid, 0x3005, "HUX pe", "HUX PE", no_release_filter, false},
        {vid, 0x3006, "HUX pf", "HUX PF", no_release_filter, false},
        {vid, 0x3007, "HUX pg", "HUX PG", no_release_filter, false},
        {vid, 0x4001, "KFT-S01", "KFT S01", no_release_filter, false},
        {vid, 0x4002, "KFT-S02", "KFT S02", no_release_filter, false},
        {vid, 0x4003, "KFT-S03", "KFT S03", no_release_filter, false},
        {vid, 0x4004, "KFT-S04", "KFT S04", no_release_filter, false},
        {vid, 0x4005, "KFT-S05", "KFT S05", no_release_filter, false},
        {vid, 0x4006, "KFT-S06", "KFT S06", no_release_filter, false},
        {vid, 0x4007, "KFT-S07", "KFT S07", no_release_filter, false},
        {vid, 0x4008, "KFT-S08", "KFT S08", no_release_filter, false},
        {vid, 0x4009, "KFT-S09", "KFT S09", no_release_filter, false},
        {vid, 0x400A, "KFT-S10", "KFT S10", no_release_filter, false},
        {vid, 0x400B, "KFT-S11", "KFT S11", no_release_filter, false},
        {vid, 0x400C, "KFT-S12", "KFT S12", no_release_filter, false},
        {vid, 0x400D, "KFT-S13", "KFT S13", no_release_filter, false},
        {vid, 0x400E, "KFT-S14", "KFT S14", no_release_filter, false},
        {vid, 0x400F, "KFT-S15", "KFT S15", no_release_filter, false},
        {vid, 0x4010, "KFT-S16", "KFT S16", no_release_filter, false},
        {vid, 0x4011, "KFT-S17", "KFT S17", no_release_filter, false},
        {vid, 0x4012, "KFT-S18", "KFT S18", no_release_filter, false},
        {vid, 0x4013, "KFT-S19", "KFT S19", no_release_filter, false},
        {vid, 0x4014, "KFT-S20", "KFT S20", no_release_filter, false},
        {vid, 0x4015, "KFT-S21", "KFT S21", no_release_filter, false},
        {vid, 0x4016, "KFT-S22", "KFT S22", no_release_filter, false},
        {vid, 0x4017, "KFT-S23", "KFT S23", no_release_filter, false},
        {vid, 0x4018, "KFT-S24", "KFT S24", no_release_filter, false},
        {vid, 0x4019, "KFT-S25", "KFT S25", no_release_filter, false},
        {vid, 0x401A, "KFT-S26", "KFT S26", no_release_filter, false},
        {vid, 0x5001, "TRN12", "TRN 12 Active Pair", no_release_filter, false},
        {vid, 0x5101, "DWK-FW1", "DWK Firmware Module", no_release_filter, false},
        {vid, 0x5102, "JRB-FW1", "JRB Firmware Module", no_release_filter, false},
        {vid, 0x5201, "EST-01", "EST 01 Panel Speaker", no_release_filter, false},
        {vid, 0x5202, "EST-02", "EST 02 Panel Speaker", no_release_filter, false},
        {vid, 0x5203, "EST-03", "EST 03 Panel Speaker", no_release_filter, false},
        {vid, 0x5204, "EST-04", "EST 04 Panel Speaker", no_release_filter, false},
        {vid, 0x5205, "EST-05", "EST 05 Panel Speaker", no_release_filter, false},
        {vid, 0x5206, "EST-06", "EST 06 Panel Speaker", no_release_filter, false},
        {vid, 0x5207, "EST-07", "EST 07 Panel Speaker", no_release_filter, false},
        {vid, 0x5208, "EST-08", "EST 08 Panel Speaker", no_release_filter, false},
        {vid, 0x5209, "EST-09", "EST 09 Panel Speaker", no_release_filter, false},
        {vid, 0x5301, "DWK-Z01", "DWK Z01 Zone Amplifier", no_release_filter, false},
        {vid, 0x5302, "DWK-Z02", "DWK Z02 Zone Amplifier", no_release_filter, false},
        {vid, 0x5303, "DWK-Z03", "DWK Z03 Zone Amplifier", no_release_filter, false},
        {vid, 0x5304, "DWK-Z04", "DWK Z04 Zone Amplifier", no_release_filter, false},
        {vid, 0x6001, "QLNPRE01", "QLN Preamplifier", no_release_filter, true},
        {vid, 0x6002, "QLNIA100", "QLN Integrated Amplifier", no_release_filter, true},
        {vid, 0x7001, "KSB-101", "KSB 101 Subwoofer", 0x0100, false},
        {vid, 0x7001, "KSB-102", "KSB 102 Subwoofer", 0x0101, false},
        {vid, 0x7001, "KSB-103", "KSB 103 Subwoofer", 0x0102, false},
        {vid, 0x7002, "KSB-104", "KSB 104 Subwoofer", 0x0103, false},
        {vid, 0x7002, "KSB-105", "KSB 105 Subwoofer", 0x0104, false},
        {vid, 0x7002, "KSB-106", "KSB 106 Subwoofer", 0x0105, false},
        {vid, 0x7003, "KSB-107", "KSB 107 Subwoofer", 0x0106, false},
        {vid, 0x7003, "KSB-108", "KSB 108 Subwoofer", 0x0107, false},
        {vid, 0x7003, "KSB-109", "KSB 109 Subwoofer", 0x0108, false},
        {vid, 0x7004, "KSB-110", "KSB 110 Subwoofer", 0x0109, false},
        {vid, 0x7004, "KSB-111", "KSB 111 Subwoofer", 0x010A, false},
        {vid, 0x7004, "KSB-112", "KSB 112 Subwoofer", 0x010B, false},
        {vid, 0x7005, "KSB-113", "KSB 113 Subwoofer", 0x010C, false},
        {vid, 0x7005, "KSB-114", "KSB 114 Subwoofer", 0x010D, false},
        {vid, 0x7006, "KSB-115", "KSB 115 Subwoofer", 0x010E, false},
        {vid, 0x7006, "KSB-116", "KSB 116 Subwoofer", 0x010F, false},
        {vid, 0x7007, "KSB-117", "KSB 117 Subwoofer", 0x0110, false},
        {vid, 0x7007, "KSB-118", "KSB 118 Subwoofer", 0x0111, false},
        {vid, 0x7008, "KSB-119", "KSB 119 Subwoofer", 0x0112, false},
        {vid, 0x7008, "KSB-120", "KSB 120 Subwoofer", 0x0113, false},
        {vid, 0x7009, "KSB-121", "KSB 121 Subwoofer", 0x0114, false},
        {vid, 0x7009, "KSB-122", "KSB 122 Subwoofer", 0x0115, false},
    };
}

} // namespace

void validate_usb_model_catalogue(const std::vector<usb_model_entry>& rows) {
    for (const usb_model_entry& row : rows) {
        if (row.vendor_id == 0 || row.product_id == 0) {
            ZOV_ERROR(log, "USB model {} has no vendor or product id", row.model_key);
            throw std::runtime_error("Failed to initialize GUIDs");
        }
    }
}

const std::vector<usb_model_entry>& usb_model_catalogue() {
    static const std::vector<usb_model_entry> rows = [] {
        auto r = shipped_rows();
        validate_usb_model_catalogue(r);
        return r;
    }();
    return rows;
}

} // namespace zov::mini_pals::discovery_and_connection
