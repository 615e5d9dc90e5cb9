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
endfunction()
