#pragma once
// The report of a finished correction as an A4 PDF: an optional title page,
// the logo, one chart per speaker and profile, and the settings sections the
// user picked. The report is an ordered list of page items that a flow layout
// places on pages. Runs on the calling thread; every chart is built and
// painted on the GUI thread, which must not be the one waiting for it unless
// the caller is the GUI thread itself. The file is written by the program's
// writer, off both threads.

#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QUrl>

#include "calculations/calculator_base_args.h"
#include "calculations/persisted_file.h"

class QPainter;
class QSvgRenderer;
namespace QtCharts {
class QChartView;
}

namespace zov3_qml_cpp {

class context;
class pdf_controller;

struct pdf_export_settings {
    bool show_graphs = true;
    bool show_title_page = true;
    bool show_profile_settings = true;
    bool show_levels = true;
    bool show_speakers_enabled = true;
    bool show_targets = true;

    friend bool operator==(const pdf_export_settings&, const pdf_export_settings&) = default;
};

class pdf_item {
public:
    enum placement_t { flow = 0, page_bottom = 2 };

    virtual ~pdf_item() = default;
    virtual void paint(QPainter& painter, int y) = 0;

    QRectF rect;
    bool is_page_break = false;
    int placement = flow;
    // Never left at the foot of a page without the item after it (headings, spacing).
    bool keep_with_next = false;
};

class pdf_text : public pdf_item {
public:
    pdf_text(QString text, int width);
    void paint(QPainter& painter, int y) override;
    QString text;
};

class pdf_title : public pdf_item {
public:
    pdf_title(QString text, int width, bool grey, bool centred, int point_size, int placement);
    void paint(QPainter& painter, int y) override;
    QString text;
    bool grey;
    bool centred;
    int point_size;
};

class pdf_img : public pdf_item {
public:
    pdf_img(const QString& path, int page_width, int target_width);
    void paint(QPainter& painter, int y) override;

private:
    QImage image_;
};

class pdf_svg : public pdf_item {
public:
    pdf_svg(const QString& path, int page_width);
    ~pdf_svg() override;
    void paint(QPainter& painter, int y) override;

private:
    QString path_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

class pdf_graph : public pdf_item {
public:
    // Owns `view` until it is painted; the view is painted and destroyed on the
    // GUI thread, through `owner`.
    pdf_graph(int page_width, QtCharts::QChartView* view, pdf_controller& owner);
    ~pdf_graph() override;
    void paint(QPainter& painter, int y) override;

private:
    QtCharts::QChartView* view_;
    pdf_controller& owner_;
};

class pdf_new_line : public pdf_item {
public:
    pdf_new_line();
    void paint(QPainter&, int) override {}
};

class pdf_page_break : public pdf_item {
public:
    explicit pdf_page_break(int page_height);
    void paint(QPainter&, int) override {}
};

// The family the report and the views ask for, resolved to the shipped free
// font; safe to call more than once.
void install_report_font();

// A PDF font's map of glyphs to characters (its "/CIDInit ..." stream) with every
// glyph that it names by a Kangxi or CJK radical named by the ideograph that
// shares the glyph (月 rather than ⽉), at the same length; any other bytes as
// they are.
QByteArray with_ideographs(QByteArray cmap);

// How an export ended on its thread.
struct pdf_export_result {
    // The whole report went to the program's writer: whether it reached the disk is told later.
    bool handed = false;
    // Stopped before it ended (stop()); nothing was written.
    bool stopped = false;
    // Why the report was not handed: the system's reason; empty when the document lacked data the
    // report needs.
    std::error_code error;

    explicit operator bool() const { return handed; }
};

class pdf_controller : public QObject {
    Q_OBJECT

public:
    using items_t = std::vector<std::shared_ptr<pdf_item>>;

    // On the GUI thread.
    explicit pdf_controller(QObject* parent = nullptr);
    ~pdf_controller() override;

    // Builds the report and hands it to the program's writer (file_writer), which writes it to the
    // destination's local file off this thread: into a temporary file beside it, checked (every
    // byte on the disk, ending as a whole PDF), flushed and renamed over the destination. Anything
    // less leaves the destination as it was. `written` is told on the writer's lane once a handed
    // report is in place or has failed (with the system's reason); never when it was not handed.
    pdf_export_result export_to_pdf(const QUrl& destination, const zov::persisted_file& document,
                                    pdf_export_settings settings,
                                    zov::calculations::calculator_base_args& args,
                                    std::function<void(bool written, std::error_code error)> written);

    // Any thread: a running export ends at its next step without writing, and
    // one waiting for the GUI thread is released. Final: later exports end at once.
    void stop();
    bool stopped() const { return stopped_; }
    // GUI thread: runs the chart work an export on another thread waits for,
    // for a GUI thread that waits for the export instead of running its loop.
    void serve_gui_thread();

    // Runs `task` on the GUI thread and waits for it; directly when already
    // there. Throws once the export was stopped.
    template <class R> R on_gui(std::function<R()> task);
    // Destroys `view` on the GUI thread: at once there, else at the next chance.
    void dispose(QtCharts::QChartView* view);

    void add_review_graph_items(items_t& items, const zov::persisted_file& document,
                                zov::calculations::calculator_base_args& args);

    // The day the title page names; a null date (the default) is the day of the export.
    void set_report_date(QDate date) { report_date_ = date; }

    // The reference level's chart top: 10 x round(level / 10 + 1.5), halves away from zero.
    static double chart_top(const zov::levels_t& levels);

    // Places and paints the items; a new page starts when a flow item does not fit, or
    // when an item kept with the next one would end the page without it.
    static void place_and_paint(const items_t& items, int page_height, QPainter& painter,
                                const std::function<void()>& new_page);

private:
    void add_title_page(items_t& items, const zov::persisted_file& document);
    void add_profile_settings(items_t& items, const zov::persisted_file& document);
    void add_speakers_enabled(items_t& items, const zov::persisted_file& document);
    void add_levels(items_t& items, const zov::persisted_file& document,
                    const zov::calculations::calculator_base_args& args);
    void add_targets(items_t& items, const zov::persisted_file& document,
                     const zov::calculations::calculator_base_args& args);
    void heading(items_t& items, const QString& text);
    void sub_heading(items_t& items, const zov::persisted_file& document,
                     const zov::speaker_profile* profile);
    void line(items_t& items, const QString& text);

    void check_not_stopped() const;
    // Views an export thread gave up; destroyed on the GUI thread.
    void destroy_disposed();

    std::unique_ptr<context> gui_;
    std::atomic<bool> stopped_{false};
    std::mutex disposed_mutex_;
    std::vector<QtCharts::QChartView*> disposed_;
    pdf_export_settings settings_;
    QDate report_date_;
    int page_width_ = 0;
    int page_height_ = 0;
    std::shared_ptr<pdf_page_break> page_break_item_;
    std::shared_ptr<pdf_new_line> new_line_item_;
};

} // namespace zov3_qml_cpp
