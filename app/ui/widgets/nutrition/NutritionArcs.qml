import QtQuick

// A ring chart: a full track and the arcs of a chart's geometry ({ radius, stroke, arcs: [{ start,
// sweep, color }] }, worked out in C++), all round-capped, clockwise.
Canvas {
    id: canvas

    property var chart: ({ "radius": 0, "stroke": 0, "arcs": [] })
    property color trackColor: "transparent"

    onChartChanged: canvas.requestPaint()
    onTrackColorChanged: canvas.requestPaint()
    onPaint: {
        const ctx = canvas.getContext("2d");
        ctx.reset();
        const radius = canvas.chart.radius;
        if (!(radius > 0)) {
            return;
        }
        ctx.lineWidth = canvas.chart.stroke;
        ctx.lineCap = "round";
        ctx.strokeStyle = canvas.trackColor;
        ctx.beginPath();
        ctx.arc(canvas.width / 2, canvas.height / 2, radius, 0, 2 * Math.PI, false);
        ctx.stroke();
        const arcs = canvas.chart.arcs;
        for (let i = 0; i < arcs.length; ++i) {
            ctx.strokeStyle = arcs[i].color;
            ctx.beginPath();
            ctx.arc(canvas.width / 2, canvas.height / 2, radius, arcs[i].start, arcs[i].start + arcs[i].sweep, false);
            ctx.stroke();
        }
    }
}
