#pragma once

#include "app/platform/isbnscanner.h"

#include <functional>

namespace bw {

// A scanner without a camera for tests: records what it is told and reads the codes the test hands it.
class FakeIsbnScanner final : public IsbnScanner
{
    Q_OBJECT

public:
    // Told once, when the scanner is destroyed.
    std::function<void()> onDestroyed;
    int starts = 0;
    int stops = 0;
    bool torch = false;

    ~FakeIsbnScanner() override;

    void start() override;
    void stop() override;
    void setTorch(bool on) override;
    // Reads the code as if from a barcode.
    void read(const QString &code);
};

} // namespace bw
