# The English BIP39 word list (2048 words) from Debian's python3-mnemonic, embedded into a
# generated source of the platform target; the build fails clearly when the package is missing.
find_file(RUNNER_BIP39_ENGLISH english.txt
  PATHS /usr/lib/python3/dist-packages/mnemonic/wordlist /usr/share/python3-mnemonic/wordlist
  NO_DEFAULT_PATH)
if(NOT RUNNER_BIP39_ENGLISH)
  message(FATAL_ERROR "The BIP39 English word list is missing: install python3-mnemonic (scripts/setup)")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RUNNER_BIP39_ENGLISH})
file(READ ${RUNNER_BIP39_ENGLISH} RUNNER_BIP39_WORDS)
string(STRIP "${RUNNER_BIP39_WORDS}" RUNNER_BIP39_WORDS)
set(RUNNER_BIP39_SOURCE ${CMAKE_BINARY_DIR}/generated/Bip39English.cpp)
file(CONFIGURE OUTPUT ${RUNNER_BIP39_SOURCE} CONTENT
"// Generated from @RUNNER_BIP39_ENGLISH@ by cmake/Bip39WordList.cmake; do not edit.
namespace platform::detail {
extern const char* const kBip39EnglishText;
const char* const kBip39EnglishText = R\"words(@RUNNER_BIP39_WORDS@)words\";
} // namespace platform::detail
" @ONLY)
target_sources(platform PRIVATE ${RUNNER_BIP39_SOURCE})
