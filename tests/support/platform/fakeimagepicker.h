#pragma once

#include "app/platform/imagepicker.h"

#include <QList>

namespace bw {

// Answers the pick it was given and records what each pick asked for.
class FakeImagePicker final : public ImagePicker
{
public:
    struct Asked
    {
        int maxWidth;
        int maxHeight;
        int quality;
    };

    void answer(ImagePick pick)
    {
        m_pick = std::move(pick);
    }
    [[nodiscard]] const QList<Asked> &asked() const
    {
        return m_asked;
    }

    [[nodiscard]] QCoro::Task<ImagePick> pickImage(int maxWidth, int maxHeight, int quality) override
    {
        m_asked.append({ maxWidth, maxHeight, quality });
        co_return m_pick;
    }

private:
    ImagePick m_pick;
    QList<Asked> m_asked;
};

} // namespace bw
