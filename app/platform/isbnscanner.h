#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace bw {

// The camera's barcode scanner as the printed-cookbook screen drives it: started and stopped, its
// torch switched, and every code it reads told once. The desktop has no camera, so the program makes
// none (see IsbnScannerMaker) and the screen offers typing only.
class IsbnScanner : public QObject
{
    Q_OBJECT

public:
    ~IsbnScanner() override = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void setTorch(bool on) = 0;

Q_SIGNALS:
    // A code read from a barcode, as its digits.
    void scanned(const QString &code);
};

// Makes the scanner when scanning starts; empty or answering null where there is no camera.
using IsbnScannerMaker = std::function<std::unique_ptr<IsbnScanner>()>;

} // namespace bw
