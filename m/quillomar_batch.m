% QUILLOMAR_BATCH placeholder
