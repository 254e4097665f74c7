#include "fuzz/fuzztarget.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

void dropMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // A fatal message ends the process, which is what a fuzzer must hear about.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Readers of dates and times must not depend on the machine they run on.
    qputenv("TZ", "UTC");
    if (qEnvironmentVariableIsEmpty("BRINDLEWICK_FUZZ_VERBOSE")) {
        qInstallMessageHandler(dropMessage);
    }
    return 0;
}

namespace bw::fuzz {

QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(QByteArrayView(data, qsizetype(size)));
}

Split takeChoice(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return { 0, data, 0 };
    }
    return { data[size - 1], data, size - 1 };
}

} // namespace bw::fuzz
