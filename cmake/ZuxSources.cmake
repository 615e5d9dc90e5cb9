# zux_collect_sources(<logic-var> <window-var> <folders...>)
# Splits the .cpp and .h files of the folders into logic sources and window sources. One rule: a
# window (a name starting with "frm") sits beside its logic; a gui/ folder holds only helpers of
# windows (look, grid helpers, drawn widgets). Both are window sources; everything else is logic.
function(zux_collect_sources logic_var window_var)
    set(logic)
    set(windows)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp"
            "${CMAKE_SOURCE_DIR}/${folder}/*.h")
        foreach(f IN LISTS found)
            get_filename_component(name "${f}" NAME)
            file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/${folder}" "${f}")
            if(name MATCHES "^frm" AND rel MATCHES "(^|/)gui/")
                message(FATAL_ERROR "${folder}/${rel}: a window sits beside its logic, not in gui/")
            elseif(name MATCHES "^frm" OR rel MATCHES "(^|/)gui/")
                list(APPEND windows "${f}")
            else()
                list(APPEND logic "${f}")
            endif()
        endforeach()
    endforeach()
    set(${logic_var} ${logic} PARENT_SCOPE)
    set(${window_var} ${windows} PARENT_SCOPE)
endfunction()

# zux_include_folders(<target> <PUBLIC|INTERFACE> <folders...>)
# A target sees only the headers of the folders it owns and of the targets it links: each folder is
# reached through a directory of its own in the build tree that holds a link named like the folder,
# so that "area/Header.h" resolves only where the area is a dependency.
function(zux_include_folders target visibility)
    set(dir "${CMAKE_BINARY_DIR}/include/${target}")
    file(MAKE_DIRECTORY "${dir}")
    foreach(folder IN LISTS ARGN)
        get_filename_component(name "${folder}" NAME)
        if(NOT EXISTS "${dir}/${name}")
            file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${dir}/${name}" SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} ${visibility} "${dir}")
endfunction()

# zux_add_area(<name> FOLDERS <folders...> [LINKS <areas...>])
# One area of the program: a logic library zux_<name> (Qt Core, Sql and Xml) and a windows library
# zux_<name>_windows (adds Widgets) with the area's frm* sources and its gui/ helpers. The area
# links the base layer and the areas named in LINKS, nothing else; the windows library links the
# windows libraries of the same areas. Sources are found by glob: a new file joins its area's
# library without editing CMake.
function(zux_add_area name)
    cmake_parse_arguments(PARSE_ARGV 1 AREA "" "" "FOLDERS;LINKS")
    foreach(folder IN LISTS AREA_FOLDERS)
        file(MAKE_DIRECTORY "${CMAKE_SOURCE_DIR}/${folder}")
    endforeach()
    zux_collect_sources(logic windows ${AREA_FOLDERS})
    set(logic_cpp ${logic})
    list(FILTER logic_cpp INCLUDE REGEX "\\.cpp$")

    set(logic_links zux_platform Qt6::Core Qt6::Sql Qt6::Xml)
    set(window_links zux_${name} zux_platform_gui Qt6::Widgets)
    foreach(area IN LISTS AREA_LINKS)
        list(APPEND logic_links zux_${area})
        list(APPEND window_links zux_${area}_windows)
    endforeach()

    if(logic_cpp)
        add_library(zux_${name} SHARED ${logic})
        target_link_libraries(zux_${name} PUBLIC ${logic_links})
        zux_precompiled(zux_${name} LOGICA)
        set(visibility PUBLIC)
    else()
        # An area with no logic yet: its headers only.
        add_library(zux_${name} INTERFACE ${logic})
        target_link_libraries(zux_${name} INTERFACE ${logic_links})
        set(visibility INTERFACE)
    endif()
    zux_include_folders(zux_${name} ${visibility} ${AREA_FOLDERS})

    add_library(zux_${name}_windows SHARED ${windows})
    target_link_libraries(zux_${name}_windows PUBLIC ${window_links})
    zux_precompiled(zux_${name}_windows FINESTRE)
endfunction()

# zux_precompiled(<target> <LOGICA|FINESTRE|TEST_LOGICA|TEST_FINESTRE>)
# Gives the target the precompiled headers of its kind (cmake/pch/), built once per kind, so that a
# cold build compiles the Qt headers a few times instead of once per source. The libraries' kinds
# are built by a host of their own that defines nothing else, and the libraries drop the export
# define CMake would give each (nothing reads it), so that one build serves them all; the test
# programs reuse the first test's. ZUX_PCH=OFF builds without.
option(ZUX_PCH "Precompile the Qt and standard headers" ON)
function(zux_precompiled target kind)
    if(NOT ZUX_PCH)
        return()
    endif()
    set(file_LOGICA Pch_Logica.h)
    set(file_FINESTRE Pch_Finestre.h)
    set(file_TEST_LOGICA Pch_Test_Logica.h)
    set(file_TEST_FINESTRE Pch_Test_Finestre.h)
    get_property(host GLOBAL PROPERTY ZUX_PCH_HOST_${kind})
    if(NOT host AND kind MATCHES "^(LOGICA|FINESTRE)$")
        set(host zux_pch_${kind})
        add_library(${host} OBJECT "${CMAKE_SOURCE_DIR}/cmake/pch/Pch_Ospite.cpp")
        if(kind STREQUAL "LOGICA")
            target_link_libraries(${host} PRIVATE Qt6::Core Qt6::Sql Qt6::Xml)
        else()
            target_link_libraries(${host} PRIVATE Qt6::Core Qt6::Sql Qt6::Xml Qt6::Gui Qt6::Widgets)
        endif()
        target_precompile_headers(${host} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/${file_${kind}}")
        set_property(GLOBAL PROPERTY ZUX_PCH_HOST_${kind} ${host})
    endif()
    if(kind MATCHES "^(LOGICA|FINESTRE)$")
        set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    endif()
    if(host)
        target_precompile_headers(${target} REUSE_FROM ${host})
    else()
        target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/${file_${kind}}")
        set_property(GLOBAL PROPERTY ZUX_PCH_HOST_${kind} ${target})
    endif()
endfunction()
