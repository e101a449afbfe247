# The nasm block of a Markdown page: the example module of the guide.
/^```nasm$/ { inside = 1; next }
/^```$/ { inside = 0 }
inside
