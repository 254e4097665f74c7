#pragma once

#include "app/platform/clipboard.h"

namespace bw {

// The desktop's clipboard through Qt Gui.
class DesktopClipboard final : public Clipboard
{
public:
    [[nodiscard]] std::optional<QString> text() const override;
    void setText(const QString &text) override;
};

} // namespace bw
