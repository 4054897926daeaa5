#pragma once
// The state of a 3-D room view: the speakers it draws (SPEAKER_ID values),
// the one being measured, and the microphone positions. The view sets
// `valid` while it exists. Setters signal only a change, except
// set_speakers and remove_speaker, which always signal. GUI thread only.

#include <QList>
#include <QObject>
#include <QVariantList>

namespace zov3_qml_cpp {

class qt_3d_room : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool valid READ valid WRITE set_valid NOTIFY valid_changed)
    Q_PROPERTY(QVariantList speakers READ speakers NOTIFY speakers_changed)
    Q_PROPERTY(int current_speaker READ current_speaker NOTIFY current_speaker_changed)
    Q_PROPERTY(int current_position READ current_position NOTIFY position_changed)
    Q_PROPERTY(int number_of_positions READ number_of_positions NOTIFY number_positions_changed)

public:
    qt_3d_room(QObject* parent, const QList<int>& speakers);

    bool valid() const { return valid_; }
    const QVariantList& speakers() const { return speakers_; }
    int current_speaker() const { return current_speaker_; }
    int current_position() const { return current_position_; }
    int number_of_positions() const { return number_of_positions_; }

    void set_valid(bool valid);
    void set_speakers(const QList<int>& speakers);
    void add_speaker(int speaker);
    void remove_speaker(int speaker);
    void set_current_speaker(int speaker);
    void set_current_position(int position);
    void set_number_of_positions(int count);

public slots:
    // The view calls setup(true) when it is created and setup(false) when it goes.
    void setup(bool valid) { set_valid(valid); }

signals:
    void valid_changed(bool new_valid);
    void speakers_changed();
    void current_speaker_changed();
    void position_changed();
    void number_positions_changed();

private:
    bool valid_ = false;
    QVariantList speakers_;
    int current_speaker_ = 0; // NONE
    int current_position_ = -1;
    int number_of_positions_ = 0;
};

} // namespace zov3_qml_cpp
