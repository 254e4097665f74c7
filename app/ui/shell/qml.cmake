# The QML files and QML-facing classes of this area (see app/CMakeLists.txt).
list(APPEND BW_QML_FILES
  ui/shell/AppShell.qml
  ui/shell/CookbookThumb.qml
  ui/shell/DesktopSidebar.qml
  ui/shell/FocusReturn.qml
  ui/shell/MoreTabMenu.qml
  ui/shell/SelectionBarSlot.qml
  ui/shell/ShellFrame.qml
  ui/shell/ShellTabBar.qml
  ui/shell/ShellTabItem.qml
  ui/shell/ShellTabRail.qml
  ui/shell/SidebarAccountRow.qml
  ui/shell/SidebarCookbookSwitcher.qml
  ui/shell/SidebarEntry.qml
  ui/shell/SidebarMenu.qml
  ui/shell/SidebarMenuEntry.qml
  ui/shell/SidebarSearchButton.qml
  ui/shell/SidebarSwitcherPicture.qml
  ui/shell/SignInPromptHost.qml
)
list(APPEND BW_QML_SOURCES
  ui/shell/appshellmodel.cpp ui/shell/appshellmodel.h
  ui/shell/scopedconnections.h
  ui/shell/desktopsidebarmodel.cpp ui/shell/desktopsidebarmodel.h
  ui/shell/shellstate.cpp ui/shell/shellstate.h
  ui/shell/shelltypes.h
  ui/shell/signinprompt.cpp ui/shell/signinprompt.h
)
# The frame that the router view shows the shell's pages in.
set(BW_SHELL_FRAME_PAGE ui/shell/ShellFrame.qml)
