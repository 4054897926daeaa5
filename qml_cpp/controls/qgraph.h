#pragma once
// A frequency-response graph: the QML graph view hands over its chart and
// axes through setup(); the rest of the system draws curves by plot name.
// x values are log10(Hz) from 15 Hz to 20 kHz; y values are dB. The right
// axis carries equalisation curves. Zoom goes in fixed steps and the tick
// labels follow it.
//
// GUI thread only. Other threads reach a graph by posting through the
// GUI-thread context with a weak pointer, which is dropped once the graph is
// gone; the owners' shared pointer deletes it with deleteLater.

#include <map>
#include <memory>
#include <utility>

#include <QColor>
#include <QMetaMethod>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QXYSeries>

namespace zov3_qml_cpp {

class qgraph : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE set_title NOTIFY title_changed)
    Q_PROPERTY(QString x_axis_title READ x_axis_title CONSTANT)
    Q_PROPERTY(QString y_axis_title READ y_axis_title CONSTANT)
    Q_PROPERTY(bool valid READ valid WRITE set_valid NOTIFY valid_changed)
    // The right-hand axis of the correction curves, with its unit.
    Q_PROPERTY(QString secondary_axis_title READ secondary_axis_title CONSTANT)
    // The curves on the chart, in the order drawn: the names a legend shows and their colours (#rrggbb).
    Q_PROPERTY(QStringList plot_names READ plot_names NOTIFY plots_changed)
    Q_PROPERTY(QStringList plot_colors READ plot_colors NOTIFY plots_changed)

public:
    static constexpr unsigned min_zoom_step = 0;
    static constexpr unsigned max_zoom_step = 5;

    // A graph with no view yet, owned by the returned pointer. GUI thread.
    static std::shared_ptr<qgraph> create(const QString& title);
    ~qgraph() override;

    QString title() const { return title_; }
    void set_title(const QString& title);
    QString x_axis_title() const { return x_axis_title_; }
    QString y_axis_title() const { return y_axis_title_; }
    QString secondary_axis_title() const { return secondary_axis_title_; }
    QStringList plot_names() const { return plot_names_; }
    QStringList plot_colors() const { return plot_colors_; }
    // The right-hand axis' range once a correction curve is drawn: -10 to 40 dB, lowered in 10 dB steps
    // to the curves' lowest level and raised to their highest, so that none runs off the chart.
    std::pair<double, double> secondary_range() const { return secondary_range_; }
    bool valid() const { return valid_; }
    void set_valid(bool valid);

    // True while a view is attached: the chart and all three axes exist.
    bool is_set_up() const;
    unsigned zoom_step() const { return zoom_step_; }
    unsigned plot_count() const { return plot_count_; }
    unsigned secondary_plot_count() const { return secondary_plot_count_; }
    std::pair<double, double> home_x_range() const { return home_x_range_; }
    std::pair<double, double> home_y_range() const { return home_y_range_; }
    double last_mouse_x() const { return last_mouse_x_; }
    double last_mouse_y() const { return last_mouse_y_; }

public slots:
    void setup(QObject* chartView, QtCharts::QCategoryAxis* axisX, QtCharts::QCategoryAxis* axisY,
               QtCharts::QCategoryAxis* yAxisEQCurve);
    // A new plot takes `color`; a plot that exists keeps its first colour and gets the new points.
    void add_or_replace_plot(const QString& plot_name, const QVector<QPointF>& plot_points,
                             const QColor& color);
    void replace_plot_secondary(const QString& plot_name, const QVector<QPointF>& plot_points,
                                const QColor& color);
    bool remove_plot(const QString& plot_name);
    void remove_plot_secondary(const QString& plot_name);
    void remove_all();
    // The level axis shows max - 50 to max dB.
    void set_max(double max);
    void setMousePoint(int x, int y);
    void onMouseXChanged(double mouseX);
    void onMouseYChanged(double mouseY);
    void reset_graph();
    void zoom_in();
    void zoom_out();
    void panUp(double pixels);
    void panDown(double pixels);
    void panLeft(double pixels);
    void panRight(double pixels);

private slots:
    void on_plot_area_changed();

signals:
    void title_changed();
    void valid_changed(bool new_valid);
    void plots_changed();

private:
    explicit qgraph(const QString& title);

    // The chart view's methods, found by name once per view.
    struct chart_methods {
        QMetaMethod series, series_at, create_series, remove_series, remove_all_series, zoom, zoom_reset,
            scroll_up, scroll_down, scroll_left, scroll_right;
    };

    QtCharts::QXYSeries* find_series(const QString& name) const;
    QtCharts::QXYSeries* create_series(const QString& name, QtCharts::QCategoryAxis* axis_y,
                                       const QColor& color);
    void call_chart(const QMetaMethod& method, double argument = 0.0);
    // Scrolls the chart, then rebuilds the ticks of the axis that moved.
    void scroll(const QMetaMethod& method, double pixels, bool level_axis);
    void restore();
    void rebuild_x_ticks();
    void rebuild_y_ticks();
    void rebuild_ticks();
    // Where the chart draws its curves, in its own pixels; empty before it is laid out.
    QRectF plot_area() const;
    void plot_added(const QString& name, const QColor& color);
    void plot_removed(const QString& name);
    void clear_plots();
    // The list of curves read back from the chart a view hands over, which may already hold some.
    void read_plots_from_chart();
    // Fits the right-hand axis to the correction curves and labels it every 10 dB.
    void fit_secondary_axis();

    QString title_;
    QString x_axis_title_;
    QString y_axis_title_;
    QString secondary_axis_title_;
    QStringList plot_keys_;
    QStringList plot_names_;
    QStringList plot_colors_;
    // The lowest and highest level of each correction curve.
    std::map<QString, std::pair<double, double>> secondary_levels_;
    std::pair<double, double> secondary_range_{-10.0, 40.0};
    bool valid_ = false;
    QPointer<QObject> chart_view_;
    QPointer<QtCharts::QCategoryAxis> x_axis_;
    QPointer<QtCharts::QCategoryAxis> y_axis_;
    QPointer<QtCharts::QCategoryAxis> secondary_axis_;
    chart_methods methods_;
    QMetaObject::Connection plot_area_watch_;
    // The size of the plot area the labels were placed for.
    QSizeF labelled_size_;
    double last_mouse_x_ = 0.0;
    double last_mouse_y_ = 0.0;
    std::pair<double, double> home_x_range_;
    std::pair<double, double> home_y_range_{40.0, 90.0};
    unsigned zoom_step_ = 0;
    unsigned plot_count_ = 0;
    unsigned secondary_plot_count_ = 0;
};

} // namespace zov3_qml_cpp
