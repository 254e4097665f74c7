#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace bw {

// One code read from a camera picture. A gadget, so that a list of them crosses queued signals and
// reaches QML as values.
struct BarcodeDetection
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QString format MEMBER format FINAL)

public:
    // What the code holds: the digits of a product code, or the text of a QR code.
    QString text;
    // The symbology as zxing-cpp names it: "EAN-13", "UPC-A", "QRCode", ...
    QString format;

    friend bool operator==(const BarcodeDetection &, const BarcodeDetection &) = default;
};

// The camera's barcode scanner as the camera screens drive it: started and stopped with the screen,
// its torch switched, its picture shown in a QML VideoOutput, and the codes of each decoded frame told.
// Where the computer has no camera the program makes none (see BarcodeScannerMaker) and the screens
// offer typing only.
class BarcodeScanner : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~BarcodeScanner() override = default;

    // Starts the camera and the detection.
    virtual void start() = 0;
    // Stops both; start() again resumes.
    virtual void stop() = 0;
    virtual void setTorch(bool on) = 0;
    [[nodiscard]] virtual bool hasTorch() const = 0;
    // The QML VideoOutput item that shows the camera picture; null shows it nowhere (frames are still
    // decoded). The screen's model forwards its VideoOutput here.
    virtual void setVideoOutput(QObject *videoOutput) = 0;

Q_SIGNALS:
    // One decoded frame's codes, never empty.
    void detected(const QList<bw::BarcodeDetection> &codes);
    // The camera failed or went away; the reason is the camera's own words, for the log.
    void unavailable(const QString &reason);
    // hasTorch() may answer otherwise: a camera tells what it supports once it runs.
    void torchAvailabilityChanged();
};

// Makes the scanner when a screen starts scanning; empty, or answering null, where there is no camera.
using BarcodeScannerMaker = std::function<std::unique_ptr<BarcodeScanner>()>;

} // namespace bw
