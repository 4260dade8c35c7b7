# The reader's tables of this issue, compiled from what the packer generated
# in a native tree's `generated` folder: IssueTables.cpp and the headers of
# the issue's numbers (DataAreaBase.h, IssueLayout.h) and texts
# (IssueTexts.h). The native tree names its own; the browser's tree names the
# native tree it takes the packed issue from.
#   zx_add_issue_tables(NATIVE_TREE)
set(ZX_ISSUE_GENERATED_HEADERS DataAreaBase.h IssueLayout.h IssueTexts.h)
function(zx_add_issue_tables native_tree)
    add_library(zx_issue_tables STATIC ${native_tree}/generated/IssueTables.cpp)
    zx_include_root(zx_issue_tables AS generated FROM ${native_tree}/generated
                    FILES ${ZX_ISSUE_GENERATED_HEADERS})
    # The declarations of the tables and of the issue's layout, which build
    # on the generated numbers.
    zx_include_root(zx_issue_tables AS data FROM ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/data
                    FILES DataAreaLayout.h IssueTables.h)
    target_link_libraries(zx_issue_tables PUBLIC zx_issue_format)
endfunction()
