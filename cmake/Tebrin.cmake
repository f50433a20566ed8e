# Shared build rules: every library folder of src/ (src/CMakeLists.txt lists them) is one static
# library, every test folder of tests/ one Qt Test executable. All of them reuse one precompiled
# header of Qt.

set(TEBRIN_SRC_ROOT ${PROJECT_SOURCE_DIR}/src)

add_library(tebrin_qt INTERFACE)
target_link_libraries(tebrin_qt INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::PrintSupport)
target_include_directories(tebrin_qt INTERFACE ${TEBRIN_SRC_ROOT})


# The Qt headers most sources include, not the modules' whole headers: a header that big
# costs more to load into every compilation than it saves in parsing.
set(TEBRIN_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QVariant> <QtCore/QDate>
  <QtCore/QDateTime> <QtCore/QTime> <QtCore/QHash> <QtCore/QMap> <QtCore/QObject>
  <QtCore/QPointer> <QtCore/QTimer> <QtCore/QFile> <QtCore/QDir>
  <QtGui/QPixmap> <QtGui/QFont> <QtGui/QPainter> <QtGui/QKeyEvent> <QtGui/QShowEvent>
  <QtGui/QCloseEvent>
  <QtWidgets/QApplication> <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QPushButton>
  <QtWidgets/QLineEdit> <QtWidgets/QDialog> <QtWidgets/QVBoxLayout> <QtWidgets/QHBoxLayout>
  <QtWidgets/QGridLayout> <QtWidgets/QGroupBox> <QtWidgets/QComboBox> <QtWidgets/QDateEdit>
  <QtWidgets/QCheckBox> <QtWidgets/QRadioButton> <QtWidgets/QFrame> <QtWidgets/QTabWidget>
  <QtWidgets/QMessageBox>
  <memory> <vector> <functional> <stdexcept>)

# The precompiled header shared by the libraries and the program.
add_library(tebrin_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(tebrin_pch PUBLIC tebrin_qt)
target_precompile_headers(tebrin_pch PRIVATE ${TEBRIN_PCH_HEADERS})

# The one for test programs (they also see QtTest).
add_library(tebrin_pch_test STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(tebrin_pch_test PUBLIC tebrin_qt Qt6::Test)
target_precompile_headers(tebrin_pch_test PRIVATE ${TEBRIN_PCH_HEADERS} <QtTest/QtTest>)
# Qt Test defines the test's build and source folders, which differ per test program and would make the
# shared header unusable; no test looks for files through it.
target_compile_options(tebrin_pch_test PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

# tebrin_library(<name> [DEPENDS libs...]) : the sources of the current folder.
function(tebrin_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|h|qrc)$")
  add_library(${name} STATIC ${srcs} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC tebrin_qt ${ARG_DEPENDS})
  target_precompile_headers(${name} REUSE_FROM tebrin_pch)
endfunction()

# tebrin_test(<name> DEPENDS libs...) : one Qt Test program for the current folder, run
# offscreen. Each of its test classes is its own CTest test ("<name>.<Class>"): after each
# build the program lists its classes and the list becomes the tests CTest sees.
#   SERVIDOR: each class also runs on the private database server of the tests, as
#   "<name>_pg.<Class>" (TEBRIN_MOTOR=pg), except the classes listed after SALVO.
function(tebrin_test name)
  cmake_parse_arguments(ARG "SERVIDOR" "" "DEPENDS;SOURCES;SALVO" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT srcs AND NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${srcs} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tebrin_qt Qt6::Test tebrin_testlib ${ARG_DEPENDS})
  target_precompile_headers(${name} REUSE_FROM tebrin_pch_test)
  target_compile_options(${name} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  set(entorno "QT_QPA_PLATFORM=offscreen;TEBRIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  set(clases ${CMAKE_CURRENT_BINARY_DIR}/${name}_clases.cmake)
  set(incluir ${CMAKE_CURRENT_BINARY_DIR}/${name}_incluir.cmake)
  string(REPLACE ";" "|" entorno_arg "${entorno}")
  string(REPLACE ";" "|" salvo_arg "${ARG_SALVO}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAMA=$<TARGET_FILE:${name}> -DNOMBRE=${name} -DOUT=${clases}
            "-DENTORNO=${entorno_arg}" -DSERVIDOR=${ARG_SERVIDOR} "-DSALVO=${salvo_arg}"
            -DCARPETA_PG=${TEBRIN_PRUEBAS_PG} -P ${PROJECT_SOURCE_DIR}/cmake/ListarPruebas.cmake
    VERBATIM)
  # Before the first build there is no list: the program then runs whole, as one test.
  file(GENERATE OUTPUT ${incluir} CONTENT
    "if(EXISTS [=[${clases}]=])\n  include([=[${clases}]=])\nelse()\n  add_test([=[${name}]=] [=[$<TARGET_FILE:${name}>]=])\n  set_tests_properties([=[${name}]=] PROPERTIES ENVIRONMENT [=[${entorno}]=] TIMEOUT 1200)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${incluir})
endfunction()

# Schema and seed files embedded into the foundation library.
file(GLOB TEBRIN_DB_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/db/schema/*.sql ${PROJECT_SOURCE_DIR}/db/seed/*.sql ${PROJECT_SOURCE_DIR}/db/demo.sql)
