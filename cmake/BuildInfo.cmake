# Writes the build-information document into the content at configure time:
# content/BuildInfo/BuildInfo.json with the version, the bundle version code, the build date
# (ISO 8601 UTC), a date text for display and the name of the machine that built it.
set(PILEPLATE_VERSION "1.0.0" CACHE STRING "Version text of the game")
set(PILEPLATE_BUNDLE_VERSION_CODE "1" CACHE STRING "Store bundle version code of the game")

string(TIMESTAMP PILEPLATE_BUILD_DATE "%Y-%m-%dT%H:%M:%SZ" UTC)
string(TIMESTAMP PILEPLATE_BUILD_DATE_STR "%Y-%m-%d %H:%M UTC" UTC)
cmake_host_system_information(RESULT PILEPLATE_BUILD_MACHINE QUERY HOSTNAME)
set(_machine_id "")
if(EXISTS "/etc/machine-id")
  file(READ "/etc/machine-id" _machine_id)
  string(STRIP "${_machine_id}" _machine_id)
endif()
string(SHA1 PILEPLATE_BUILD_MACHINE_UID "${PILEPLATE_BUILD_MACHINE}:${_machine_id}")

# Texts go into JSON strings: escape backslashes and quotes.
function(pileplate_json_escape out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
pileplate_json_escape(_version "${PILEPLATE_VERSION}")
pileplate_json_escape(_date_str "${PILEPLATE_BUILD_DATE_STR}")
pileplate_json_escape(_machine "${PILEPLATE_BUILD_MACHINE}")

if(NOT PILEPLATE_BUNDLE_VERSION_CODE MATCHES "^[0-9]+$")
  message(FATAL_ERROR "PILEPLATE_BUNDLE_VERSION_CODE must be a whole number, not '${PILEPLATE_BUNDLE_VERSION_CODE}'")
endif()

set(_build_info_json "{\"BuildVersion\":\"${_version}\",\"BundleVerisonCode\":${PILEPLATE_BUNDLE_VERSION_CODE},\"BuildDate\":\"${PILEPLATE_BUILD_DATE}\",\"BuildDateStr\":\"${_date_str}\",\"BuildMachineName\":\"${_machine}\",\"BuildMachineUid\":\"${PILEPLATE_BUILD_MACHINE_UID}\"}")
file(WRITE "${PILEPLATE_CONTENT_DIR}/BuildInfo/BuildInfo.json" "${_build_info_json}")
message(STATUS "Build information: ${PILEPLATE_VERSION} (${PILEPLATE_BUNDLE_VERSION_CODE}) ${PILEPLATE_BUILD_DATE} on ${PILEPLATE_BUILD_MACHINE}")
