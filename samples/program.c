/* A small program with tabs and long lines, to try Wrap and UnWrap,
   the tab size (gray + and -) and the highlighting of numbers, strings,
   comments and symbols. */
#include <stdio.h>

#define BLOCK_SIZE	25000	/* bytes read at a time */
#define MASK		0xFF

static const char *names[] = { "DOS", "WIN", "KOI", "MAC", "ISO" };

int main(int argc, char **argv)
{
	int i;
	for (i = 0; i < 5; i++) {
		printf("%d: %s\n", i, names[i]);	/* print every set */
	}
	if (argc > 1) printf("the first argument is \"%s\", and this line is long enough to run past the right edge of an 80-column screen\n", argv[1]);
	return 0;
}
