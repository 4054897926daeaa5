#pragma once
// The kinds of property-interface controls, as the views see them (PI_TYPE.SLIDER ...).
// The numbers are part of the interface: list rows pick their editor by them.

#include <QObject>

class PI_TYPE_WRAPPER {
    Q_GADGET

public:
    enum PI_TYPE {
        STATIC_TEXT = 0,
        TEXT_BOX_RO = 1,
        BOOL_TYPE = 2,
        PILL_TYPE = 3,
        TEXT_BOX = 4,
        SLIDER = 5,
        STRING_LIST_SELECTOR = 6,
        STRING_LIST_SLIDER = 7,
    };
    Q_ENUM(PI_TYPE)

    PI_TYPE_WRAPPER() = delete;
};
