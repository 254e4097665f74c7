// The headers most files of the tree include, precompiled once for all optimised code when
// BRINDLEWICK_PRECOMPILED_HEADERS is on. Only headers whose declarations no Qt library macro changes
// belong here: every target of that kind loads this one header, whatever Qt libraries it links.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <QCoro/QCoroTask>

// Its inline `operator""_json` instantiates the plain JSON parser wherever the header is included; here
// that happens once.
#include <nlohmann/json.hpp>
