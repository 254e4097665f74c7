#pragma once

#include "app/platform/barcodescanner.h"

#include <functional>

namespace bw {

// A camera scanner without a camera for tests: records what it is told and reads the codes the test
// hands it.
class FakeBarcodeScanner final : public BarcodeScanner
{
    Q_OBJECT

public:
    // Told once, when the scanner is destroyed.
    std::function<void()> onDestroyed;
    int starts = 0;
    int stops = 0;
    bool torch = false;
    bool torchAvailable = true;
    QObject *videoOutput = nullptr;

    ~FakeBarcodeScanner() override;

    void start() override;
    void stop() override;
    void setTorch(bool on) override;
    [[nodiscard]] bool hasTorch() const override;
    void setVideoOutput(QObject *output) override;

    // Reads the codes of one picture.
    void detect(const QList<BarcodeDetection> &codes);
    // Reads one code of the given text.
    void detectText(const QString &text);
    // The camera fails.
    void fail(const QString &reason);
};

} // namespace bw
