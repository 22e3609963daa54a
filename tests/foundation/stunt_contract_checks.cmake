# A stunt that leaves out a part of the contract must not compile, and the
# compiler must name the concept that asks for the part. The complete stunt
# and one without a camera compile, so each refusal comes from what was left out.
set(stunt_contract_dir ${CMAKE_CURRENT_LIST_DIR})

function(add_stunt_contract_check name define concept part)
  add_test(NAME stunt_contract_${name}
    COMMAND ${CMAKE_COMMAND}
      -DCOMPILER=${CMAKE_CXX_COMPILER}
      -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}
      -DSTUNT_SOURCE=${stunt_contract_dir}/minimal_stunt.cpp
      -DDEFINE=${define}
      -DCONCEPT=${concept}
      -DPART=${part}
      -P ${stunt_contract_dir}/compile_stunt.cmake)
endfunction()

add_stunt_contract_check(complete "" "" "")
add_stunt_contract_check(without_camera QUORVEL_WITHOUT_CAMERA "" "")
add_stunt_contract_check(missing_entities QUORVEL_LEAVE_OUT_ENTITIES ScriptedStunt entities)
add_stunt_contract_check(missing_transfer QUORVEL_LEAVE_OUT_TRANSFER ScriptedStunt game.transfer)
add_stunt_contract_check(missing_script_trait QUORVEL_LEAVE_OUT_SCRIPT ScriptedStunt OwnScriptHooks)
add_stunt_contract_check(missing_banks QUORVEL_LEAVE_OUT_BANKS StuntGame game.banks)
add_stunt_contract_check(missing_placements QUORVEL_LEAVE_OUT_PLACEMENTS ScrollingCamera game.placements)
add_stunt_contract_check(missing_placement_near QUORVEL_LEAVE_OUT_PLACEMENT_NEAR ScrollingCamera placementNear)
add_stunt_contract_check(missing_camera_snapshot QUORVEL_LEAVE_OUT_SNAPSHOT ScrollingCamera OwnCameraSnapshot)
