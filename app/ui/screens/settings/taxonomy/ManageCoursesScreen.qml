import QtQuick
import Brindlewick

// "/settings/courses": the built-in courses and the selected cookbook's own.
TaxonomyManageBody {
    objectName: "manageCoursesScreen"
    kind: TaxonomyManageModel.Courses
}
