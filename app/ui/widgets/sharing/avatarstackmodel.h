#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The layout of one stack, for AvatarStack.qml.
class AvatarStackModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Rows as memberRows gives them.
    Q_PROPERTY(QVariantList members READ members WRITE setMembers NOTIFY layoutChanged FINAL)
    // The member circles drawn: the rows of the first three, each with its x.
    Q_PROPERTY(QVariantList circles READ circles NOTIFY layoutChanged FINAL)
    // "+2" over the circle after them; empty when every member is drawn.
    Q_PROPERTY(QString restText READ restText NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double restX READ restX NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double stackWidth READ stackWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double circleSize READ circleSize CONSTANT FINAL)

public:
    explicit AvatarStackModel(QObject *parent = nullptr);

    [[nodiscard]] QVariantList members() const;
    void setMembers(const QVariantList &members);
    [[nodiscard]] QVariantList circles() const;
    [[nodiscard]] QString restText() const;
    [[nodiscard]] double restX() const;
    [[nodiscard]] double stackWidth() const;
    [[nodiscard]] double circleSize() const;

Q_SIGNALS:
    void layoutChanged();

private:
    QVariantList m_members;
};

} // namespace bw
