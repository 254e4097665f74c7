#pragma once

#include <QStringList>
#include <QtMessageHandler>

namespace bw::test {

// Collects every line written to Qt's message output while it exists (diagnostic lines included)
// instead of printing them, and puts the previous handler back when destroyed. One at a time.
class DiagnosticCapture
{
public:
    DiagnosticCapture();
    ~DiagnosticCapture();
    DiagnosticCapture(const DiagnosticCapture &) = delete;
    DiagnosticCapture &operator=(const DiagnosticCapture &) = delete;

    [[nodiscard]] QStringList lines() const;
    // The captured lines that begin with "[component] ".
    [[nodiscard]] QStringList linesOf(QStringView component) const;
    void clear();

private:
    QtMessageHandler m_previous = nullptr;
};

} // namespace bw::test
