#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace bw::assets {

// Read-only files shipped inside the program, addressed by their "assets/..." path.

// Whether the program carries the asset.
[[nodiscard]] bool exists(QStringView path);

// The asset's bytes; nothing when the program carries no such asset.
[[nodiscard]] std::optional<QByteArray> readBytes(QStringView path);

// The asset as UTF-8 text; nothing when it is missing or not valid UTF-8 (a diagnostic line says which).
[[nodiscard]] std::optional<QString> readText(QStringView path);

} // namespace bw::assets
