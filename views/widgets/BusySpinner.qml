import QtQuick 2.15
import "../../style"

// A turning arc while visible. Drawn by hand, since the controls' own
// indicator does not paint on the software renderer.
Canvas {
    id: spinner

    property real lineWidth: Style.focusWidth

    width: Style.busySize
    height: Style.busySize
    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        ctx.lineWidth = spinner.lineWidth
        ctx.strokeStyle = Style.accent.toString()
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, width / 2 - ctx.lineWidth, 0, 1.5 * Math.PI)
        ctx.stroke()
    }

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: Style.spinDuration
        loops: Animation.Infinite
        running: spinner.visible
    }
}
