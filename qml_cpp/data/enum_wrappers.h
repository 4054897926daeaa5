/*
 * Gives the views' enumerations fixed numbers and readable names through Qt's meta-object system,
 * and turns a brand number into its display name. The deleted default constructors leave the
 * wrapper classes as mere scopes, so DISCOVERY or CONNECTING can recur from class to class without
 * clashing. A number has meaning only together with its class: CONNECTING is 2 in RUN_ZOV_STATE
 * but 1 in the other workflows. Regions and brands take their numbers from the core at compile
 * time; the others are written out here.
 */
#pragma once
// The enumerations the views read by name (APP_STATE.LAUNCH) and compare by
// number: each lives in a gadget named after it with the suffix _WRAPPER.
// The numbers are part of the interface with the views. The kinds of
// property-interface controls (PI_TYPE) live with the controls.

#include <string_view>

#include <QObject>

#include "core/brand.h"
#include "core/region_of_room.h"

class APP_STATE_WRAPPER {
    Q_GADGET

public:
    // A mode added later needs a number above 10: putting it before INVALID would move a number
    // the views already compare with.
    enum APP_STATE {
        APP_MODE_SELECTION = 0,
        LAUNCH = 1,
        QUICK_MEASURE = 2,
        RUN_ZOV = 3,
        RESET_EQUALIZATION = 4,
        DEVELOPER = 5,
        FIRMWARE_UPDATE = 6,
        PAIRING_TOOL = 7,
        DATA_TERMINAL = 8,
        CLOSING = 9,
        INVALID = 10,
    };
    // Q_ENUM has to follow the enum, in a class that carries Q_GADGET; without it the values still
    // compile in C++ but have no names in the meta-object.
    Q_ENUM(APP_STATE)
    APP_STATE_WRAPPER() = delete;
};

class RUN_ZOV_STATE_WRAPPER {
    Q_GADGET

public:
    // The steps from CONFIGURATION on are those with an open document; the views compare by order.
    enum RUN_ZOV_STATE {
        DISCOVERY = 0,
        RECONNECTING_TO = 1,
        CONNECTING = 2,
        CALCULATING = 3,
        OPENING_FILE = 4,
        UPLOAD = 5,
        // The first step for which a test such as step >= CONFIGURATION holds: UPLOAD (5) falls
        // below it, MEASUREMENT (8) above, so the place of a new step depends on whether a
        // document is open in it.
        CONFIGURATION = 6,
        MICROPHONE_SELECTION = 7,
        MEASUREMENT = 8,
        MEASUREMENT_REVIEW = 9,
        SPEAKER_PROFILES = 10,
        SPEAKER_ENABLES = 11,
        LEVELS = 12,
        TARGETS = 13,
        REVIEW = 14,
        // Ordered after REVIEW, yet qheaders::create marks no main header active for it.
        PHASE_ADJUST = 15,
    };
    Q_ENUM(RUN_ZOV_STATE)
    RUN_ZOV_STATE_WRAPPER() = delete;
};

class QUICK_MEASURE_STATE_WRAPPER {
    Q_GADGET

public:
    enum QUICK_MEASURE_STATE {
        DISCOVERY = 0,
        CONNECTING = 1,
        MICROPHONE_SELECTION = 2,
        QUICK_MEASURE = 3,
        // A second name for the value of DISCOVERY, so a switch cannot have a case for both; the
        // workflows below do the same.
        START = 0,
    };
    Q_ENUM(QUICK_MEASURE_STATE)
    QUICK_MEASURE_STATE_WRAPPER() = delete;
};

class RESET_EQUALIZATION_STATE_WRAPPER {
    Q_GADGET

public:
    enum RESET_EQUALIZATION_STATE {
        DISCOVERY = 0,
        CONNECTING = 1,
        RESET_EQUALIZATION = 2,
        START = 0,
    };
    Q_ENUM(RESET_EQUALIZATION_STATE)
    RESET_EQUALIZATION_STATE_WRAPPER() = delete;
};

class FIRMWARE_UPDATE_STATE_WRAPPER {
    Q_GADGET

public:
    enum FIRMWARE_UPDATE_STATE {
        DISCOVERY = 0,
        CONNECTING = 1,
        FIRMWARE_UPDATE = 2,
        START = 0,
    };
    Q_ENUM(FIRMWARE_UPDATE_STATE)
    FIRMWARE_UPDATE_STATE_WRAPPER() = delete;
};

class PAIRING_TOOL_STATE_WRAPPER {
    Q_GADGET

public:
    enum PAIRING_TOOL_STATE {
        DISCOVERY = 0,
        CONNECTING = 1,
        PAIRING_TOOL = 2,
        START = 0,
    };
    Q_ENUM(PAIRING_TOOL_STATE)
    PAIRING_TOOL_STATE_WRAPPER() = delete;
};

class DATA_TERMINAL_STATE_WRAPPER {
    Q_GADGET

public:
    enum DATA_TERMINAL_STATE {
        DISCOVERY = 0,
        CONNECTING = 1,
        DATA_TERMINAL = 2,
        START = 0,
    };
    Q_ENUM(DATA_TERMINAL_STATE)
    DATA_TERMINAL_STATE_WRAPPER() = delete;
};

class REGION_OF_ROOM_WRAPPER {
    Q_GADGET

public:
    // The views' mirror of zov::region_of_room, with the same numbers.
    enum REGION_OF_ROOM {
        // The casts go by number, so renumbering the core's enumeration carries over at the next
        // build, while renaming or removing a member there stops the build.
        AUDIO_DEVICE = static_cast<int>(zov::region_of_room::AUDIO_DEVICE),
        FRONT = static_cast<int>(zov::region_of_room::FRONT),
        CEILING = static_cast<int>(zov::region_of_room::CEILING),
        BACK_LEFT = static_cast<int>(zov::region_of_room::BACK_LEFT),
        BACK_RIGHT = static_cast<int>(zov::region_of_room::BACK_RIGHT),
        INVALID = static_cast<int>(zov::region_of_room::INVALID),
    };
    Q_ENUM(REGION_OF_ROOM)
    REGION_OF_ROOM_WRAPPER() = delete;
};

class BRAND_WRAPPER {
    Q_GADGET

public:
    // The core's brands, with the same numbers.
    enum BRAND {
        ALL = zov::ALL,
        VELTRANE = zov::VELTRANE,
        DALVREN = zov::DALVREN,
        CORVITH = zov::CORVITH,
    };
    Q_ENUM(BRAND)
    BRAND_WRAPPER() = delete;
};

class SPEAKER_ID_WRAPPER {
    Q_GADGET

public:
    // The speaker positions the room view can draw.
    enum SPEAKER_ID {
        NONE = 0,
        CENTER = 1,
        // From here on a left position is even and its right partner one higher, as with
        // FRONT_LEFT 4 and FRONT_RIGHT 5. The subwoofers do not form one range: the back pair sits
        // at 32 and 33.
        SUBWOOFER_LEFT = 2,
        SUBWOOFER_RIGHT = 3,
        FRONT_LEFT = 4,
        FRONT_RIGHT = 5,
        SURROUND_LEFT = 6,
        SURROUND_RIGHT = 7,
        SURROUND_LEFT_SHIFTED = 8,
        SURROUND_RIGHT_SHIFTED = 9,
        BACK_LEFT = 10,
        BACK_RIGHT = 11,
        HEIGHT_FRONT_LEFT = 12,
        HEIGHT_FRONT_RIGHT = 13,
        HEIGHT_SURROUND_LEFT = 14,
        HEIGHT_SURROUND_RIGHT = 15,
        HEIGHT_SURROUND_LEFT_SHIFTED = 16,
        HEIGHT_SURROUND_RIGHT_SHIFTED = 17,
        HEIGHT_BACK_LEFT = 18,
        HEIGHT_BACK_RIGHT = 19,
        CEILING_FRONT_LEFT = 20,
        CEILING_FRONT_RIGHT = 21,
        CEILING_SURROUND_LEFT = 22,
        CEILING_SURROUND_RIGHT = 23,
        CEILING_BACK_LEFT = 24,
        CEILING_BACK_RIGHT = 25,
        WALL_FRONT_LEFT = 26,
        WALL_FRONT_RIGHT = 27,
        WALL_BACK_LEFT = 28,
        WALL_BACK_RIGHT = 29,
        FRONT_WIDE_LEFT = 30,
        FRONT_WIDE_RIGHT = 31,
        SUBWOOFER_BACK_LEFT = 32,
        SUBWOOFER_BACK_RIGHT = 33,
    };
    Q_ENUM(SPEAKER_ID)
    SPEAKER_ID_WRAPPER() = delete;
};

class MICROPHONE_TYPE_WRAPPER {
    Q_GADGET

public:
    // Not the model index that qt_microphone_handle reads: there 0 is the "Classic" model, here it
    // is NONE.
    enum MICROPHONE_TYPE {
        NONE = 0,
        UNIVERSAL = 1,
        FACTORY_CALIBRATED = 2,
    };
    Q_ENUM(MICROPHONE_TYPE)
    MICROPHONE_TYPE_WRAPPER() = delete;
};

namespace zov3_qml_cpp {

// "All", "Veltrane", "Dalvren", "Corvith"; "unknown" for any other value.
constexpr std::string_view brand_to_string(BRAND_WRAPPER::BRAND brand) {
    // Hands the number on unmapped, which works because BRAND copies the core's values.
    return zov::brand_name_of(brand);
}

} // namespace zov3_qml_cpp
