/*
 * Holds the table that tells which USB ids belong to which model, and hands it out as one shared
 * read-only list. The first call of usb_model_catalogue builds the rows, has them checked and
 * keeps them; later calls return the same vector. Matching is not done here: a row answers for
 * itself through accepts, and whoever searches must go through the rows from the top. A bad row
 * makes the whole catalogue fail with an exception instead of being left out.
 */
#include "pals/common/usb_model_catalogue.h"

#include <stdexcept>

#include "core/named_logger.h"

namespace zov::mini_pals::discovery_and_connection {

ZOV_DEFINE_LOGGER(usb_model_catalogue_log, "USB_DEVICES");

namespace {

// Shared by every shipped row, so a zero here would make the check fail on the very first one.
constexpr uint16_t vid = ZOV_DEVICE_VID;

// Product ids are ours; rows of one product id differ by device release. A
// row's model key is the model id its profile is registered under, and its
// display name that profile's name.
std::vector<usb_model_entry> shipped_rows() {
    // Columns: vendor id, product id, model key, display name, release filter, bridge flag. Where
    // a product id occurs more than once, the release decides: 0x7001 with release 0x0101 is
    // KSB-102, while 0x7001 with 0x0103 matches no row, since that release is listed under 0x7002.
    // An unfiltered row accepts any release, so one placed above filtered rows of the same product
    // id would hide them. Model keys differ from row to row, but display names may repeat, as with
    // WV ESL1 and WV ESL1x2, so only the key tells such models apart.
    return {
        {vid, 0x3001, "VLT ka", "VLT ka", no_release_filter, false},
        {vid, 0x3002, "VLT kb", "VLT kb", no_release_filter, false},
        {vid, 0x3003, "VLT kc", "VLT kc", no_release_filter, false},
        {vid, 0x3004, "HUX pb", "HUX pb", no_release_filter, false},
        {vid, 0x3005, "HUX pc", "HUX pc", no_release_filter, false},
        {vid, 0x3006, "VLT NANO", "VLT NANO", no_release_filter, false},
        {vid, 0x3007, "DV AMP2", "DV AMP2", no_release_filter, false},
        {vid, 0x3008, "NANO DEV", "Dev: NANO DEV", no_release_filter, false},
        {vid, 0x4001, "DV SUB12", "DV SUB12", no_release_filter, false},
        {vid, 0x4002, "DV SUB8", "DV SUB8", no_release_filter, false},
        {vid, 0x4003, "DV SUB10", "DV SUB10", no_release_filter, false},
        {vid, 0x4004, "DV SUB13", "DV SUB13", no_release_filter, false},
        {vid, 0x4005, "DV SUB14", "DV SUB14", no_release_filter, false},
        {vid, 0x4006, "DV SUB10S", "DV SUB10S", no_release_filter, false},
        {vid, 0x4007, "DV SUB15", "DV SUB15", no_release_filter, false},
        {vid, 0x4008, "DV SUB18", "DV SUB18", no_release_filter, false},
        {vid, 0x4009, "WV SUB10", "WV SUB10", no_release_filter, false},
        {vid, 0x400A, "WV SUB8", "WV SUB8", no_release_filter, false},
        {vid, 0x400B, "WV SUB13", "WV SUB13", no_release_filter, false},
        {vid, 0x400C, "WV SUB15", "WV SUB15", no_release_filter, false},
        {vid, 0x400D, "WV SUB12", "WV Sub 12", no_release_filter, false},
        {vid, 0x400E, "WV SUB14", "WV Sub 14", no_release_filter, false},
        {vid, 0x400F, "WV SUB16", "WV Sub 16", no_release_filter, false},
        {vid, 0x4010, "WV SUB18", "WV Sub 18", no_release_filter, false},
        {vid, 0x4011, "WV SUB DEV1", "Dev: WV SUB DEV1", no_release_filter, false},
        {vid, 0x4012, "WV SUB DEV2", "Dev: WV SUB DEV2", no_release_filter, false},
        {vid, 0x4013, "WV SUB DEV3", "Dev: WV SUB DEV3", no_release_filter, false},
        {vid, 0x4014, "WV SUB DEV4", "Dev: WV SUB DEV4", no_release_filter, false},
        {vid, 0x4015, "DV SUB DEV1", "Dev: DV SUB DEV1", no_release_filter, false},
        {vid, 0x4016, "DV SUB DEV2", "Dev: DV SUB DEV2", no_release_filter, false},
        {vid, 0x4017, "DV SUB DEV3", "Dev: DV SUB DEV3", no_release_filter, false},
        {vid, 0x4018, "DV SUB DEV4", "Dev: DV SUB DEV4", no_release_filter, false},
        {vid, 0x4019, "DV SUB DEV5", "Dev: DV SUB DEV5", no_release_filter, false},
        {vid, 0x401A, "DV SUB DEV6", "Dev: DV SUB DEV6", no_release_filter, false},
        {vid, 0x5001, "TRN12", "Tarnel T12", no_release_filter, false},
        {vid, 0x5101, "DWK-FW1", "DWK Firmware Module", no_release_filter, false},
        {vid, 0x5102, "JRB-FW1", "JRB Firmware Module", no_release_filter, false},
        {vid, 0x5201, "WV ESL1", "WV ESL 1", no_release_filter, false},
        {vid, 0x5202, "WV ESL1x2", "WV ESL 1", no_release_filter, false},
        {vid, 0x5203, "WV ESL2", "WV ESL 2", no_release_filter, false},
        {vid, 0x5204, "WV ESL2x2", "WV ESL 2", no_release_filter, false},
        {vid, 0x5205, "WV ESL3", "WV ESL 3", no_release_filter, false},
        {vid, 0x5206, "WV ESL3x2", "WV ESL 3", no_release_filter, false},
        {vid, 0x5207, "WV ESL4", "WV ESL 4", no_release_filter, false},
        {vid, 0x5208, "WV ESL4x2", "WV ESL 4", no_release_filter, false},
        {vid, 0x5301, "DWK440", "DWK-440", no_release_filter, false},
        {vid, 0x5302, "DWK880", "DWK-880", no_release_filter, false},
        {vid, 0x5303, "JRB440", "JRB-440", no_release_filter, false},
        {vid, 0x5304, "JRB880", "JRB-880", no_release_filter, false},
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

// Goes through the rows in order and stops at the first bad one, so a table with several faults
// reports them one at a time. An empty table passes. Duplicate ids, overlapping filters and empty
// names are not looked at; whoever adds a row has to watch those.
void validate_usb_model_catalogue(const std::vector<usb_model_entry>& rows) {
    for (const usb_model_entry& row : rows) {
        // One zero id is enough to refuse the row, even when the other is set.
        if (row.vendor_id == 0 || row.product_id == 0) {
            // The exception text does not say which row failed, so the log line carries its model
            // key.
            ZOV_ERROR(usb_model_catalogue_log, "USB model {} has no vendor or product id", row.model_key);
            throw std::runtime_error("Failed to initialize GUIDs");
        }
    }
}

const std::vector<usb_model_entry>& usb_model_catalogue() {
    // A local static is initialised once, even when several threads make the first call together.
    // If the check throws, the initialisation does not count as done: the exception reaches the
    // caller, and the next call builds and checks the rows again.
    static const std::vector<usb_model_entry> rows = [] {
        auto r = shipped_rows();
        // Checked before the rows become the static, so no caller can get hold of a table that
        // failed.
        validate_usb_model_catalogue(r);
        return r;
    }();
    // The vector is const and lives until the program's static objects are destroyed, so
    // references to its rows stay valid as long.
    return rows;
}

} // namespace zov::mini_pals::discovery_and_connection
