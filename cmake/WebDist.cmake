# cmake -DSOURCE=<repo> -DDIST=<build>/dist -P WebDist.cmake
# Puts the page's own files beside game.js/.wasm/.data and stamps the service
# worker with a digest of everything it caches, so a new build is a new cache.
set(page_files index.html manifest.webmanifest icon.svg)
foreach(f ${page_files})
  configure_file(${SOURCE}/web/${f} ${DIST}/${f} COPYONLY)
endforeach()
set(digest_input "")
foreach(f ${page_files} game.js game.wasm game.data)
  file(SHA256 ${DIST}/${f} h)
  string(APPEND digest_input "${f} ${h}\n")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 16 TORVANE_WEB_VERSION)
configure_file(${SOURCE}/web/sw.js ${DIST}/sw.js @ONLY)
