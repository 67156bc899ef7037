# Copies the artwork folder into the bundle's resources; the folder may not exist yet.
file(MAKE_DIRECTORY "${DEST}")
if(EXISTS "${SOURCE}")
  file(COPY "${SOURCE}/" DESTINATION "${DEST}")
endif()
