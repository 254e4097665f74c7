#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace bw {

// One code the camera read: its text as the barcode holds it, and the barcode's format.
struct BarcodeDetection
{
    QString text;
    QString format;
};

// The camera's barcode scanner: started and stopped, its torch switched, its picture shown in a QML
// VideoOutput, and the codes of each picture it reads told together.
class BarcodeScanner : public QObject
{
    Q_OBJECT

public:
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void setTorch(bool on) = 0;
    virtual bool hasTorch() const = 0;
    // The QML VideoOutput item that shows the camera's picture.
    virtual void setVideoOutput(QObject *videoOutput) = 0;

Q_SIGNALS:
    void detected(const QList<bw::BarcodeDetection> &codes);
    void unavailable(const QString &reason);
    void torchAvailabilityChanged();
};

// Makes the scanner when a screen starts scanning; empty or answering null where there is no camera.
using BarcodeScannerMaker = std::function<std::unique_ptr<BarcodeScanner>()>;

} // namespace bw
