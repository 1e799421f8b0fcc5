# SPDX-License-Identifier: GPL-2.0-or-later
# Names the build of the web page after its files and writes its offline copy's
# worker, site/offline.js, from src/web/site/offline.js: the build's name is a
# hash of every other file of the site, so that a rebuilt site is kept apart from
# the last, and the worker checks the files it fetches against it.
#
# usage: cmake -DSITE_DIR=FOLDER -DTEMPLATE=offline.js -P site_version.cmake
# (run by the build; a test runs it again on a changed copy of a site)
file(GLOB names RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM names offline.js)
list(SORT names)
set(lines "")
foreach(name IN LISTS names)
  file(SHA256 ${SITE_DIR}/${name} hash)
  string(APPEND lines "${hash}  ${name}\n")
endforeach()
string(SHA256 version "${lines}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
list(JOIN names " " SITE_FILES)
configure_file(${TEMPLATE} ${SITE_DIR}/offline.js @ONLY)
