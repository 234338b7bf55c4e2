# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Compresses INPUT into OUTPUT the way Debian wants documentation and manual pages packed: best
# compression, and no name or time stamp in the header, so equal input gives equal bytes.
# Run as: cmake -DINPUT=... -DOUTPUT=... -P gzip.cmake
execute_process(
    COMMAND gzip -9nc
    INPUT_FILE ${INPUT}
    OUTPUT_FILE ${OUTPUT}
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "gzip could not compress ${INPUT}: ${result}")
endif()
