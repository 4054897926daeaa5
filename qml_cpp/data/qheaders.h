#pragma once
// The wizard's headers for one step: the four main steps, the measuring and
// customizing sub-steps, the profiles to adjust and the measurements to
// choose, built from the progress stored in the open document. Choosing an
// element asks the back end for that element's step and profile. The lists
// never change; the back end builds a new set for every step it accepts.
// GUI thread only.

#include <functional>

#include <QObject>
#include <QString>
#include <QVariantList>

#include "calculations/persisted_file.h"
#include "qml_cpp/controls/qaction.h"
#include "qml_cpp/data/enum_wrappers.h"

namespace zov3_qml_cpp {

class qheader_element : public qaction {
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool active READ active CONSTANT)
    Q_PROPERTY(bool completed READ completed CONSTANT)

public:
    qheader_element(QObject* parent, QString text, bool active, bool completed)
        : qaction(parent), text_(std::move(text)), active_(active), completed_(completed) {}

    QString text() const { return text_; }
    bool active() const { return active_; }
    bool completed() const { return completed_; }

private:
    QString text_;
    bool active_;
    bool completed_;
};

class qheaders : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList main_header READ main_header NOTIFY main_header_changed)
    Q_PROPERTY(QVariantList measure_header READ measure_header NOTIFY measure_header_changed)
    Q_PROPERTY(
        QVariantList customization_header READ customization_header NOTIFY customization_header_changed)
    Q_PROPERTY(QVariantList profile_header READ profile_header NOTIFY profile_header_changed)
    Q_PROPERTY(QVariantList measurement_header READ measurement_header NOTIFY measurements_header_changed)

public:
    using RUN_ZOV_STATE = RUN_ZOV_STATE_WRAPPER::RUN_ZOV_STATE;
    // Requests a wizard step for a profile; null keeps the current profile.
    using navigation = std::function<void(RUN_ZOV_STATE, const zov::speaker_profile*)>;

    // All five lists for `step`. The navigation runs after the choosing event,
    // so the headers may be replaced by it.
    static qheaders* create(const zov::persisted_file& document, QObject* parent, RUN_ZOV_STATE step,
                            navigation go);

    QVariantList main_header() const { return main_; }
    QVariantList measure_header() const { return measure_; }
    QVariantList customization_header() const { return customization_; }
    QVariantList profile_header() const { return profile_; }
    QVariantList measurement_header() const { return measurement_; }

signals:
    void main_header_changed();
    void measure_header_changed();
    void customization_header_changed();
    void profile_header_changed();
    void measurements_header_changed();

private:
    qheaders(QObject* parent, navigation go);
    void add(QVariantList& list, QString text, bool active, bool completed, RUN_ZOV_STATE target,
             const zov::speaker_profile* profile);

    navigation go_;
    QVariantList main_;
    QVariantList measure_;
    QVariantList customization_;
    QVariantList profile_;
    QVariantList measurement_;
};

} // namespace zov3_qml_cpp
