# Proves that the layers hold: compiles small probes with the include path
# of one library. A probe that includes a header of a folder above the
# library must fail, and fail because the header is not there; a probe
# that includes one of the library's own or lower headers must compile.
#
#   cmake -DCXX=<compiler> -DLAYERS=<build>/layers -DWORK=<dir> -P CheckLayers.cmake
#
# Each case is "library|header|expectation" (expectation: missing or found).
set(cases
  "glimmer_platform|core/GameState.h|missing"
  "glimmer_core|rules/GameEvent.h|missing"
  "glimmer_core|model/LevelModel.h|missing"
  "glimmer_core|core/GameState.h|found"
  "glimmer_model|bubbles/Ball.h|missing"
  "glimmer_model|play/LevelSession.h|missing"
  "glimmer_model|core/LevelRecord.h|found"
  "glimmer_bubbles|play/LevelSession.h|missing"
  "glimmer_bubbles|rules/GameEvent.h|missing"
  "glimmer_bubbles|model/LevelModel.h|found"
  "glimmer_play|rules/GameEvent.h|missing"
  "glimmer_play|bubbles/Ball.h|found"
  "glimmer_play|model/Board.h|found"
  "glimmer_rules|progress/InitScript.h|missing"
  "glimmer_progress|services/ads.h|missing"
  "glimmer_services|shell/BackButton.h|missing"
  "glimmer_shell|content/Content.h|missing"
  "glimmer_shell|editor/LevelDocument.h|missing"
  "glimmer_editor|content/Content.h|missing"
  "glimmer_editor|core/LevelData.h|found"
  "glimmer_content|tools/ScriptedPlayer.h|missing"
  "glimmer_tools|app/cli/GameRun.h|missing"
  "glimmer_app|core/GameState.h|found")
file(MAKE_DIRECTORY ${WORK})
set(failures 0)
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 library)
  list(GET parts 1 header)
  list(GET parts 2 expect)
  string(MAKE_C_IDENTIFIER "${library}_${header}" name)
  set(probe ${WORK}/${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\nint main() { return 0; }\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${LAYERS}/${library} ${probe}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${header}" named)
  if(expect STREQUAL "missing")
    # g++: "fatal error: rules/GameEvent.h: No such file or directory";
    # clang++: "fatal error: 'rules/GameEvent.h' file not found".
    if(code EQUAL 0 OR named EQUAL -1 OR NOT out MATCHES "(No such file|file not found)")
      message(SEND_ERROR "${library} can include ${header}, a folder above it (exit ${code}):\n${out}")
      math(EXPR failures "${failures} + 1")
    else()
      message(STATUS "${library} cannot include ${header}: right")
    endif()
  elseif(NOT code EQUAL 0)
    message(SEND_ERROR "${library} cannot include ${header}, of its own or a lower folder:\n${out}")
    math(EXPR failures "${failures} + 1")
  else()
    message(STATUS "${library} includes ${header}: right")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer checks failed")
endif()
