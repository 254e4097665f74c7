/*
 * Keeps the services and link code that the share viewer is given; each setter ignores an
 * unchanged value, so a binding that writes it again raises no change signal.
 */
#include "app/ui/screens/share/shareviewermodel.h"

namespace bw {

ShareViewerServices::ShareViewerServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

ShareViewerModel::ShareViewerModel(QObject *parent) : QObject(parent)
{
}

ShareViewerModel::~ShareViewerModel() = default;

void ShareViewerModel::setServices(ShareViewerServices *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
}

void ShareViewerModel::setCode(const QString &code)
{
    if (m_code == code) {
        return;
    }
    m_code = code;
    Q_EMIT codeChanged();
}

} // namespace bw
