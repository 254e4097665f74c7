#pragma once

#include "app/platform/displayquery.h"

namespace bw {

// Displays that a test lays out, or a query that fails.
class FakeDisplayQuery final : public DisplayQuery
{
public:
    FakeDisplayQuery() = default;

    void setLayout(const DisplayLayout &layout);
    // Makes displays() fail with this reason.
    void fail(const QString &error);

    [[nodiscard]] std::optional<DisplayLayout> displays(QString *error) const override;

private:
    DisplayLayout m_layout;
    QString m_error;
};

} // namespace bw
