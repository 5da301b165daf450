// The game's frame rate at 500 kilotwerps in Firefox ESR, in both builds:
// the threaded one and the single-threaded one. Prints two numbers, one a line:
// threaded FPS, single-threaded FPS. Run after make web (bench_web.sh runs it).
import {FirefoxSession, framesPerSecondAt500} from './firefox_page.mjs';

for (const single of [false, true]) {
  const session = await FirefoxSession.start({single});
  try {
    console.log(Math.round(await framesPerSecondAt500(session)));
  } finally {
    await session.close();
  }
}
