# Libraries a run may never call are not linked: a start loads and relocates
# every linked library and each library it needs (cairo alone brings in
# twenty), which costs a start several times what the rest of it does.
# Instead each function the programs call gets a stand-in under its own name
# whose first call loads the library (gdi/lazy_libraries.cpp) and jumps on;
# later calls go straight through. Where the stand-ins cannot be made (not
# x86-64), the libraries are linked as usual.
#
#   lazy_libraries(TARGET
#                  LIBRARY soname target function...
#                  LIBRARY ...)
# gives TARGET the stand-ins and the libraries' headers; `target` is the
# imported target that links the library the usual way.
#
# A call to a function not listed fails to link: list it here. (The
# project enables ASM for the stand-ins.)
function(lazy_libraries target)
  set(libraries "")
  set(current "")
  set(expect "")
  foreach(word ${ARGN})
    if(word STREQUAL "LIBRARY")
      set(expect soname)
    elseif(expect STREQUAL "soname")
      set(current ${word})
      list(APPEND libraries ${word})
      set(expect imported)
    elseif(expect STREQUAL "imported")
      set(imported_${current} ${word})
      set(functions_${current} "")
      set(expect "")
    else()
      list(APPEND functions_${current} ${word})
    endif()
  endforeach()

  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    foreach(library ${libraries})
      target_link_libraries(${target} PUBLIC ${imported_${library}})
    endforeach()
    return()
  endif()

  set(dir ${CMAKE_CURRENT_BINARY_DIR}/lazy_libraries)
  set(table "")
  set(stubs "")
  set(firsts "")
  set(slots "")
  set(index 0)
  foreach(library ${libraries})
    foreach(function ${functions_${library}})
      string(APPEND table "{\"${library}\", \"${function}\"},\n")
      string(APPEND stubs
        "    .globl ${function}\n    .type ${function}, @function\n    .p2align 4\n"
        "${function}:\n    endbr64\n    jmp *gazmor_lazy_slots+${index}*8(%rip)\n"
        "    .size ${function}, .-${function}\n")
      string(APPEND firsts
        "first_${index}:\n    endbr64\n    movl $${index}, %r11d\n    jmp gazmor_lazy_first\n")
      string(APPEND slots "    .quad first_${index}\n")
      math(EXPR index "${index} + 1")
    endforeach()
    get_target_property(includes ${imported_${library}} INTERFACE_INCLUDE_DIRECTORIES)
    target_include_directories(${target} SYSTEM PUBLIC ${includes})
  endforeach()

  file(CONFIGURE OUTPUT ${dir}/lazy_functions.inc CONTENT "${table}")
  file(CONFIGURE OUTPUT ${dir}/lazy_stubs.s @ONLY CONTENT [=[
# Made by platform/lazy_libraries.cmake.
    .text
@stubs@
# The first call of function n: r11 = n; the arguments stay in their
# registers while gazmor_lazy_resolve(n) finds the function.
@firsts@
    .type gazmor_lazy_first, @function
gazmor_lazy_first:
    pushq %rbp
    movq %rsp, %rbp
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    pushq %r11
    subq $128, %rsp
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    movl %r11d, %edi
    call gazmor_lazy_resolve@PLT
    movq %rax, %r11
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    addq $136, %rsp
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    popq %rbp
    jmp *%r11
    .size gazmor_lazy_first, .-gazmor_lazy_first

# Where each function is: its first call until the library is loaded.
    .data
    .p2align 3
    .globl gazmor_lazy_slots
gazmor_lazy_slots:
@slots@
    .section .note.GNU-stack,"",@progbits
]=])
  target_sources(${target} PRIVATE ${dir}/lazy_stubs.s)
  target_include_directories(${target} PRIVATE ${dir})
  target_compile_definitions(${target} PRIVATE GAZMOR_LAZY_LIBRARIES)
  target_link_libraries(${target} PUBLIC ${CMAKE_DL_LIBS})
endfunction()
