#include "app/utils/largebuffers.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace bw {

void adviseHugePages(void *data, std::size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    // A buffer that spans fewer than two huge pages rarely holds a whole one, and is not worth a call.
    constexpr quintptr HugePage = quintptr(2) << 20;
    if (bytes < 2 * HugePage) {
        return;
    }
    const quintptr begin = reinterpret_cast<quintptr>(data);
    const quintptr alignedBegin = (begin + HugePage - 1) & ~(HugePage - 1);
    const quintptr alignedEnd = (begin + bytes) & ~(HugePage - 1);
    if (alignedEnd > alignedBegin) {
        madvise(reinterpret_cast<void *>(alignedBegin), alignedEnd - alignedBegin, MADV_HUGEPAGE);
    }
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

QString uninitializedText(qsizetype units)
{
    QString text(units, Qt::Uninitialized);
    adviseHugePages(text.data(), std::size_t(units) * sizeof(char16_t));
    return text;
}

} // namespace bw
