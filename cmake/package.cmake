# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# A Debian package of the install layout (cpack -G DEB in the build folder).
# Depends: the shared libraries found by dpkg-shlibdeps (Qt 6 Widgets, Gui, Core
# and the C++ runtime), plus what the program loads at run time without linking
# to it: Qt's X11 platform plugin and Qt's French translations.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruxamo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary first and indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "RUXAMO complète les quatre montants d'un prix soumis à la TVA française :
hors-taxe, taux de TVA, montant de la TVA et montant TTC. On en saisit
deux, on appuie sur « Calculer », et il écrit les deux autres, arrondis
au centime.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "RUXAMO <${RUXAMO_AUTHOR_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${RUXAMO_PROGRAM_HOST}/ruxamo")

include(CPack)
