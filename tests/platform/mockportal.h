#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

// The desktop portal as python-dbusmock plays it from one of the templates in tests/platform/fixtures,
// on the session bus of the test's own that CTest starts with dbus-run-session.
namespace bw::test {

class MockPortal
{
public:
    static const QString service;

    // Why no portal test can run here (no session bus of the test's own); empty when they can.
    [[nodiscard]] static QString unavailableReason();

    MockPortal() = default;
    MockPortal(const MockPortal &) = delete;
    MockPortal &operator=(const MockPortal &) = delete;
    // Ends the mock and waits until its name is free, so that the next test's portal can take it.
    ~MockPortal();

    // Starts the template with its parameters (a JSON object's text) and waits until it owns the
    // portal's name; false when python-dbusmock is missing or the mock ended instead.
    [[nodiscard]] bool start(const QString &templateFile, const QString &parameters);

    // The arguments of each recorded call of the method, in order; nothing when the mock did not list
    // them.
    [[nodiscard]] std::optional<QList<QVariantList>> callsOf(const QString &method) const;

private:
    std::unique_ptr<QProcess> m_process;
};

} // namespace bw::test
