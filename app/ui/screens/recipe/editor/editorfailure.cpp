/*
 * Rethrows the stored exception to read its type and message; the pointer must not be null, as
 * rethrowing null is undefined.
 */
#include "app/ui/screens/recipe/editor/editorfailure.h"

using namespace Qt::StringLiterals;

namespace bw {

QString editorFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return u"unknown error"_s;
    }
}

} // namespace bw
