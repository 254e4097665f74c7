#include "app/utils/diagnostics.h"

#include <QDebug>

namespace bw {

void diag(QStringView component, const QString &message)
{
    qDebug().noquote().nospace() << '[' << component << "] " << message;
}

} // namespace bw
