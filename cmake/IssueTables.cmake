# The reader's tables of this issue, compiled from what the packer generated
# in a native tree's `generated` folder: IssueTables.cpp and DataAreaBase.h.
# The native tree names its own; the browser's tree names the native tree it
# takes the packed issue from.
#   zx_add_issue_tables(NATIVE_TREE)
function(zx_add_issue_tables native_tree)
    add_library(zx_issue_tables STATIC ${native_tree}/generated/IssueTables.cpp
                                       ${native_tree}/generated/DataAreaBase.h)
    zx_include_root(zx_issue_tables AS generated FROM ${native_tree}/generated FILES DataAreaBase.h)
    # The tables' declarations come with them.
    target_link_libraries(zx_issue_tables PUBLIC zx_issue_layout)
endfunction()
