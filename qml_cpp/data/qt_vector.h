#pragma once
// The list models through which every view shows a list: one role, 257
// "value", whose data is a pointer to a QObject the delegate reads by name.
// qt_vector<T> owns its items; qt_readonly_vector presents a container its
// owner keeps and makes a wrapper object per access.
//
// GUI thread only: work on other threads posts its changes to the GUI thread.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QVariant>

namespace zov3_qml_cpp {

class qt_vector_base : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    static constexpr int value_role = Qt::UserRole + 1; // 257

    using QAbstractListModel::QAbstractListModel;
    virtual int count() const = 0;

protected:
    // {257: "value"}, built once and shared.
    static QHash<int, QByteArray> value_role_names();
    static bool is_value_role(int role) { return role == 0 || role == value_role; }
    // Writes the unsupported-role message the owning list's reader looks for.
    static void log_unsupported_role(int role);
};

template <class T> class qt_vector : public qt_vector_base {
public:
    using qt_vector_base::qt_vector_base;

    ~qt_vector() override {
        // First to last, while the model still exists as their parent.
        for (auto& item : items_)
            item.reset();
    }

    // Rows have no children: a list model answers 0 below a valid parent.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }

    QVariant data(const QModelIndex& index, int role) const override {
        if (is_value_role(role) && index.isValid() && index.row() < count())
            return QVariant::fromValue(items_[static_cast<std::size_t>(index.row())].get());
        log_unsupported_role(role);
        return {};
    }

    QHash<int, QByteArray> roleNames() const override { return value_role_names(); }
    int count() const override { return static_cast<int>(items_.size()); }

    void append(std::unique_ptr<T> item) { insert(count(), std::move(item)); }

    void insert(int row, std::unique_ptr<T> item) {
        beginInsertRows({}, row, row);
        item->setParent(this);
        items_.insert(items_.begin() + row, std::move(item));
        endInsertRows();
    }

    void remove_at(int row) {
        beginRemoveRows({}, row, row);
        items_.erase(items_.begin() + row);
        endRemoveRows();
    }

    void clear() {
        if (items_.empty())
            return;
        beginRemoveRows({}, 0, count() - 1);
        items_.clear();
        endRemoveRows();
    }

    // Clears the list (announced), then moves `items` in unannounced: for a
    // list that no view shows yet.
    void replace_items(std::vector<std::unique_ptr<T>> items) {
        clear();
        for (auto& item : items) {
            item->setParent(this);
            items_.push_back(std::move(item));
        }
    }

    const std::vector<std::unique_ptr<T>>& items() const { return items_; }

private:
    std::vector<std::unique_ptr<T>> items_;
};

class qt_readonly_vector : public qt_vector_base {
    Q_OBJECT

public:
    explicit qt_readonly_vector(QObject* parent = nullptr) : qt_vector_base(parent) {}

    // Presents `container`, which the owner keeps alive as long as the model;
    // `convert(element)` makes a row's value.
    template <class Container, class Convert>
    qt_readonly_vector(const Container& container, Convert convert, QObject* parent = nullptr)
        : qt_vector_base(parent),
          holder_(std::make_shared<cdata_holder<Container, Convert>>(&container, std::move(convert))),
          count_fn_(&cdata_holder<Container, Convert>::count), at_fn_(&cdata_holder<Container, Convert>::at) {
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    int count() const override { return holder_ && count_fn_ ? count_fn_(holder_.get()) : 0; }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return value_role_names(); }

    Q_INVOKABLE QVariant at(int index) const;

    // Replaces the content of `held` (the presented container) by `fresh` and
    // tells the views what changed; `fresh` is left empty.
    template <class Container> void update(Container& held, Container&& fresh) {
        const int old_size = static_cast<int>(held.size());
        const int new_size = static_cast<int>(fresh.size());
        if (old_size == new_size) {
            if (&held != &fresh)
                replace(held, fresh);
            refresh_rows(-1);
        } else if (old_size < new_size) {
            beginInsertRows({}, old_size, new_size - 1);
            replace(held, fresh);
            if (old_size > 0)
                refresh_rows(old_size);
            endInsertRows();
        } else {
            beginRemoveRows({}, new_size, old_size - 1);
            replace(held, fresh);
            if (old_size > 0)
                refresh_rows(new_size);
            endRemoveRows();
        }
    }

    // dataChanged for rows 0 to n - 1 and the value role; -1 means every row.
    void refresh_rows(int n);

private:
    template <class Container, class Convert> struct cdata_holder {
        const Container* source;
        Convert convert;

        cdata_holder(const Container* s, Convert c) : source(s), convert(std::move(c)) {}

        static int count(const void* self) {
            return static_cast<int>(static_cast<const cdata_holder*>(self)->source->size());
        }
        static QVariant at(const void* self, int row) {
            const auto* h = static_cast<const cdata_holder*>(self);
            if (row < 0 || static_cast<std::size_t>(row) >= h->source->size())
                return {};
            return h->convert((*h->source)[static_cast<std::size_t>(row)]);
        }
    };

    template <class Container> static void replace(Container& held, Container& fresh) {
        held = std::move(fresh);
        fresh.clear();
    }

    std::shared_ptr<const void> holder_;
    int (*count_fn_)(const void*) = nullptr;
    QVariant (*at_fn_)(const void*, int) = nullptr;
};

} // namespace zov3_qml_cpp
