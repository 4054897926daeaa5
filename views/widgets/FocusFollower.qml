import QtQuick 2.15
import QtQuick.Window 2.15
import "../../style"

// Keeps the control with the keyboard focus in view: when the focus moves to
// an item inside `flickable` (a Flickable, ListView or GridView), the view
// scrolls just enough to show the item whole, with a small margin.
Item {
    id: root

    property Flickable flickable: null

    readonly property Item focused: Window.activeFocusItem

    // The start that shows [from, from + size] in a view of `extent` over [origin, origin + content].
    function shown(start, from, size, extent, origin, content) {
        if (content <= extent)
            return start
        var wanted = start
        if (from < start)
            wanted = from - Style.spacing
        else if (from + size > start + extent)
            wanted = from + size - extent + Style.spacing
        return Math.max(origin, Math.min(origin + content - extent, wanted))
    }

    function reveal(item) {
        var view = root.flickable
        if (!item || !view || !view.contentItem || item === view.contentItem)
            return
        var inside = false
        for (var up = item.parent; up && !inside; up = up.parent)
            inside = up === view.contentItem
        if (!inside)
            return
        var area = item.mapToItem(view.contentItem, 0, 0, item.width, item.height)
        view.contentY = shown(view.contentY, area.y, area.height, view.height, view.originY, view.contentHeight)
        view.contentX = shown(view.contentX, area.x, area.width, view.width, view.originX, view.contentWidth)
    }

    visible: false
    onFocusedChanged: reveal(focused)
}
