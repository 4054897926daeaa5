#pragma once
// A button the views draw: an action with a label and the enabled, visible
// and loading flags. Setters signal only a change. GUI thread only.

#include <QString>

#include "qml_cpp/controls/qaction.h"

namespace zov3_qml_cpp {

class qbutton : public qaction {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabled_changed)
    Q_PROPERTY(bool visible READ visible NOTIFY visible_changed)
    Q_PROPERTY(bool loading READ loading NOTIFY loading_changed)
    Q_PROPERTY(QString text READ text NOTIFY text_changed)

public:
    qbutton(QObject* parent, QString text);

    bool enabled() const { return enabled_; }
    bool visible() const { return visible_; }
    bool loading() const { return loading_; }
    QString text() const { return text_; }
    QString default_text() const { return default_text_; }

    virtual void set_text(QString text);
    // Back to the constructor's text, enabled, visible and not loading.
    virtual void reset();
    void set_enabled(bool enabled);
    void set_visible(bool visible);
    void set_loading(bool loading);

signals:
    void enabled_changed();
    void visible_changed();
    void loading_changed();
    void text_changed();

private:
    QString text_;
    QString default_text_;
    bool enabled_ = true;
    bool visible_ = true;
    bool loading_ = false;
};

} // namespace zov3_qml_cpp
