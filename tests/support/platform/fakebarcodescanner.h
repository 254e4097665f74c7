#pragma once

#include "app/platform/barcodescanner.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace bw {

// A scanner without a camera for tests: counts what it is told, keeps the video output it was given,
// and reads the codes or fails as the test says. QML tests reach it through their fixtures.
class FakeBarcodeScanner : public BarcodeScanner
{
    Q_OBJECT
    Q_PROPERTY(int starts READ starts NOTIFY recorded FINAL)
    Q_PROPERTY(int stops READ stops NOTIFY recorded FINAL)
    // Whether running: started more often than stopped.
    Q_PROPERTY(bool running READ running NOTIFY recorded FINAL)
    // The torch as last switched, and how often it was switched.
    Q_PROPERTY(bool torch READ torch NOTIFY recorded FINAL)
    Q_PROPERTY(int torchSwitches READ torchSwitches NOTIFY recorded FINAL)
    Q_PROPERTY(bool hasTorch READ hasTorch WRITE setHasTorch NOTIFY torchAvailabilityChanged FINAL)
    // The video output last given; null when none was, or when it went.
    Q_PROPERTY(QObject *videoOutput READ videoOutput NOTIFY recorded FINAL)

public:
    using BarcodeScanner::BarcodeScanner;
    ~FakeBarcodeScanner() override;

    // Told once, when the scanner is destroyed.
    std::function<void()> onDestroyed;

    void start() override;
    void stop() override;
    void setTorch(bool on) override;
    [[nodiscard]] bool hasTorch() const override;
    void setVideoOutput(QObject *videoOutput) override;

    [[nodiscard]] int starts() const;
    [[nodiscard]] int stops() const;
    [[nodiscard]] bool running() const;
    [[nodiscard]] bool torch() const;
    [[nodiscard]] int torchSwitches() const;
    void setHasTorch(bool hasTorch);
    [[nodiscard]] QObject *videoOutput() const;

    // One frame's codes, as if decoded from the camera.
    void detect(const QList<BarcodeDetection> &codes);
    // A frame that holds one EAN-13 code of this text.
    Q_INVOKABLE void detectText(const QString &text);
    // The camera failed with this reason.
    Q_INVOKABLE void fail(const QString &reason);

Q_SIGNALS:
    void recorded();

private:
    int m_starts = 0;
    int m_stops = 0;
    bool m_torch = false;
    int m_torchSwitches = 0;
    bool m_hasTorch = false;
    QPointer<QObject> m_videoOutput;
};

} // namespace bw
