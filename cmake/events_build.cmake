# Helpers shared by the project's CMakeLists.

# events_glob_sources(var GLOB|GLOB_RECURSE patterns…) globs like file(… CONFIGURE_DEPENDS) into
# `var` and keeps the list in a listfile of the build directory, which this directory includes.
# Automoc runs again when a listfile that it read changes, but not when only a glob's result
# changes; the listfile, rewritten only when the list differs, makes a newly added (or removed)
# Q_OBJECT header or source reach moc in an incremental build.
function(events_glob_sources var mode)
  file(${mode} found CONFIGURE_DEPENDS ${ARGN})
  list(SORT found)
  set(listed "")
  foreach(path IN LISTS found)
    string(APPEND listed "  [==[${path}]==]\n")
  endforeach()
  set(listfile ${CMAKE_CURRENT_BINARY_DIR}/${var}.cmake)
  set(content "set(${var}\n${listed})\n")
  set(old "")
  if(EXISTS ${listfile})
    file(READ ${listfile} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${listfile} "${content}")
  endif()
  include(${listfile})
  set(${var} ${${var}} PARENT_SCOPE)
endfunction()

# Precompiled headers: the system headers that most sources of a library include. Only headers
# from outside the project, so that editing a project header never rebuilds a precompiled one.
set(EVENTS_PCH_CORE
  <QByteArray> <QDate> <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString>
  <QStringList> <QUrl> <QVariant> <QCoroTask> <boost/json.hpp>
  <algorithm> <functional> <memory> <optional> <string_view> <utility> <vector>)
set(EVENTS_PCH_UI ${EVENTS_PCH_CORE}
  <QAbstractButton> <QBoxLayout> <QColor> <QEvent> <QFont> <QLabel> <QPainter> <QPushButton>
  <QScrollArea> <QToolButton> <QWidget>)
set(EVENTS_PCH_STANDIN
  <QByteArray> <QHash> <QList> <QObject> <QString> <boost/json.hpp> <functional> <memory>
  <optional> <vector> <QAbstractHttpServer> <QHttpServerRequest> <QHttpServerResponder> <QTcpSocket>)
set(EVENTS_PCH_TESTS ${EVENTS_PCH_UI}
  <QAbstractHttpServer> <QHttpServerResponder> <QTcpSocket>
  <QApplication> <QComboBox> <QLineEdit> <QMenu> <QSignalSpy> <QTemporaryDir> <QTest>)
