// The headers most files of the tree include, precompiled once per target when
// BRINDLEWICK_PRECOMPILED_HEADERS is on. A header is only taken where the target can see it, so a target
// that does not link QCoro or Qt Qml does not start to depend on them.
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

#if __has_include(<QCoro/QCoroTask>)
#include <QCoro/QCoroTask>
#endif
#if __has_include(<QtQml/qqmlregistration.h>)
#include <QtQml/qqmlregistration.h>
#endif
